// What the build's tools share: whole files at any path, and failure as a message and an exit status.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "runtime/bytes.h"

namespace kvx {

using Path = std::filesystem::path;

inline ByteVector ReadWholeFile(const Path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), {}};
}

inline void WriteWholeFile(const Path& path, std::string_view contents) {
  std::ofstream file(path, std::ios::binary);
  if (!(file << contents << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

inline int RunTool(int argc, char** argv, void (*tool)(std::span<const Path> arguments)) {
  try {
    tool(std::vector<Path>(argv + 1, argv + argc));
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::cerr << argv[0] << ": " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}

}  // namespace kvx
