// A private directory that is removed with all it holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::test {

// A file that can't be opened yields an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path);

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  // Two copies would own one directory, and the first destroyed would delete it under the other.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string path() const { return path_.string(); }

  // Replaces existing contents. The name must be relative, since joining an absolute one discards
  // path_.
  void Write(const std::string& name, std::string_view contents) const;
  void Write(const std::string& name, const std::vector<uint8_t>& contents) const;
  std::string Read(const std::string& name) const { return ReadFile(path_ / name); }
  // Sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace kvx::test
