/*
 * Splits and joins paths and finds free names for new files. MakeQX1FileName reduces a font name
 * to a short stem and leaves the search for a free name to MakeUniqueFileName. That search goes by
 * base name through the file layer, so it looks in the work directory whatever directory the path
 * carries.
 */
#include "runtime/file_names.h"

#include <algorithm>
#include <set>

#include "platform/platform.h"
#include "runtime/files.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr size_t kMaxStem = 8;
constexpr size_t kMaxNumberedStem = 6;

bool IsVowel(char upper) { return std::string_view("AEIOU").find(upper) != std::string_view::npos; }

bool IsAllowedInName(char upper) {
  return IsDigit(upper) || IsUpper(upper) || std::string_view("!#$%&'()-@_{}~").find(upper) != std::string_view::npos;
}

// Windows takes these for devices, whatever their extension.
bool IsDeviceName(std::string_view stem) {
  const std::string upper = ToUpper(stem);
  const bool port = upper.size() == 4 && IsDigit(upper[3]) && (upper.starts_with("COM") || upper.starts_with("LPT"));
  return port || upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CLOCK$" ||
         upper == "CONIN$" || upper == "CONOUT$";
}

}  // namespace

// Without a separator, npos + 1 wraps to 0 and the whole path is the name.
std::string_view BaseName(std::string_view path) { return path.substr(path.find_last_of("/:\\") + 1); }

std::string PathJoin(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != platform::kPathSeparator) path += platform::kPathSeparator;
  return path.append(name);
}

std::optional<std::string> MakeUniqueFileName(std::string_view path) {
  const std::string_view name = BaseName(path);
  const std::string_view stem = name.substr(0, name.rfind('.'));
  if (!stem.empty() && !IsDeviceName(stem) && !FindBuiltinFile(name) && !FileAccess(name)) return std::string(path);

  const std::string directory(path.substr(0, path.size() - name.size()));
  const std::string prefix(stem.substr(0, kMaxNumberedStem));
  const std::string extension(name.substr(stem.size()));
  // "ABCDEFGH" keeps "ABCDEF" and gets two digits, as in "ABCDEF00"; a prefix of four or fewer
  // gets four.
  const int digits = static_cast<int>(std::min<size_t>(kMaxStem - prefix.size(), 4));

  // One listing serves all candidates, in place of a disk query for each. Upper case on both sides
  // makes "abc0000" block "ABC0000".
  std::set<std::string> taken;
  for (const FileFindData& file : FileFindAll(prefix + "*" + extension)) taken.insert(ToUpper(file.name));
  for (int number = 0; number < (digits == 4 ? 10'000 : 1'000); ++number) {
    const std::string candidate = Format("%s%0*d%s", prefix.c_str(), digits, number, extension.c_str());
    if (!taken.contains(ToUpper(candidate))) return directory + candidate;
  }
  return std::nullopt;
}

std::optional<std::string> MakeQX1FileName(std::string_view directory, std::string_view font_name) {
  std::string stem = ToUpper(font_name);
  // "Century Bold" becomes "CNTRY BLD", is cut to "CNTRY BL" and ends as "CNTRY_BL". Short names
  // keep their vowels.
  if (stem.size() > kMaxStem) std::erase_if(stem, IsVowel);
  stem.resize(std::min(stem.size(), kMaxStem));
  // This also replaces dots and path separators, so MakeUniqueFileName finds only the dot of
  // ".QX1" and cannot mistake part of the font name for a directory.
  std::ranges::replace_if(
      stem, [](char c) { return !IsAllowedInName(c); }, '_');
  return MakeUniqueFileName(PathJoin(directory, stem + ".QX1"));
}

}  // namespace kvx
