// A temporary directory that only its owner can enter, removed with all it holds.
#pragma once

#include <filesystem>
#include <random>
#include <string>

class PrivateDir {
 public:
  explicit PrivateDir(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::random_device random;
    do {
      // The canonical path is absolute, so it holds after the current directory changes. If the
      // name is taken, create_directory returns false and another number is drawn.
      path_ = fs::canonical(fs::temp_directory_path()) / (prefix + "-" + std::to_string(random()));
    } while (!fs::create_directory(path_));
    fs::permissions(path_, fs::perms::owner_all);
  }

  ~PrivateDir() {
    std::error_code ignored;
    // Symbolic links are removed but not followed, so linked fonts survive.
    std::filesystem::remove_all(path_, ignored);
  }

  PrivateDir(const PrivateDir&) = delete;
  PrivateDir& operator=(const PrivateDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
