/*
 * Creates a uniquely named directory under the system's temporary path, serves files in it and
 * deletes it on destruction.
 */
#include "support/scratch_dir.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace kvx::test {

std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream contents;
  contents << std::ifstream(path, std::ios::binary).rdbuf();
  return contents.str();
}

ScratchDir::ScratchDir() {
  std::random_device random;
  // create_directory returns false when the name already exists, so another number is drawn; other
  // failures throw.
  do {
    path_ = std::filesystem::temp_directory_path() / ("kvx-test-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
}

ScratchDir::~ScratchDir() {
  // The overload with an error code doesn't report failures by throwing, which in a destructor
  // would end the process.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::Write(const std::string& name, std::string_view contents) const {
  std::ofstream(path_ / name, std::ios::binary) << contents;
}

void ScratchDir::Write(const std::string& name, const std::vector<uint8_t>& contents) const {
  Write(name, std::string(contents.begin(), contents.end()));
}

std::vector<std::string> ScratchDir::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order.
  std::ranges::sort(names);
  return names;
}

}  // namespace kvx::test
