// Taking paths apart, and making names for new files in the work directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvx {

// What follows the last '/', ':' or '\'.
std::string_view BaseName(std::string_view path);

// Puts the platform's separator between the two unless the directory is empty or ends in one.
std::string PathJoin(std::string_view directory, std::string_view name);

// The path itself, or its first numbered variant, that names no disk file, built-in file or device. Nothing when all
// of them do, so that no file is ever overwritten.
std::optional<std::string> MakeUniqueFileName(std::string_view path);

// An unused 8.3 name for the QX1 file of a font, whatever bytes its name holds.
std::optional<std::string> MakeQX1FileName(std::string_view directory, std::string_view font_name);

}  // namespace kvx
