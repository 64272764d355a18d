// The two file formats that describe symbol sets: the ".sym" text of one set, and the record file that lists them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/bytes.h"

namespace kvx {

// Which fonts a set is for, told by the first two letters of its file name.
enum class SymbolSetKind { kMaster, kWinFont, kSoftFont, kOther };  // "qx", "tt", "sf"

SymbolSetKind SymbolSetKindOf(std::string_view file_name);

struct SymbolSetEntry {
  std::string file_name;
  std::string name;
  std::string id;
  uint16_t pcl_value = 0;   // number * 32 + letter - 64: 277 is 8U
  uint16_t char_count = 0;  // raised to the range of codes when a set with a map is first selected
  uint16_t first_code = 0;
  uint16_t last_code = 0;
  SymbolSetKind kind = SymbolSetKind::kOther;
};

// Both are 0 for a code that no map line names.
struct CodeMapping {
  uint16_t glyph = 0;  // master glyph number
  uint16_t value = 0;  // the line's hexadecimal value, 32 when it has none
};

// Indexed by code - first code. It ends with the highest code mapped, whatever range the set declares.
using CodeToGlyphMap = std::vector<CodeMapping>;

// The header of a ".sym" text. Lines that are not understood are passed over, here and in the map.
SymbolSetEntry ParseSymbolSetHeader(std::string_view file_name, std::string_view text);
// The map lines that lie within the entry's range of codes; nothing when the text has no "/symbols" line, so that
// codes pass through such a set unchanged.
std::optional<CodeToGlyphMap> ParseSymbolSetMap(const SymbolSetEntry& entry, std::string_view text);

struct SymbolSetConfig {
  std::vector<SymbolSetEntry> entries;  // of a damaged file, those before the damage
  uint16_t default_index = 0;           // from 0
  bool intact = true;
};

SymbolSetConfig ParseSymbolSetConfig(Bytes file);

}  // namespace kvx
