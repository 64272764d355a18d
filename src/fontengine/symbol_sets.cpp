/*
 * Maps character codes to glyph numbers or values through the current symbol set. One table,
 * shared by the whole file, is filled from the record file or from the set files' headers, and
 * finding or selecting a set fills it on first use. Selection reads a set's map once and then
 * points the table at that set. The mapping functions only follow this pointer and load nothing.
 * Filling the table again clears the pointer, and an index obtained earlier may then name another
 * set.
 */
#include "fontengine/symbol_sets.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "runtime/files.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

constexpr uint16_t kRoman8 = 277;         // 8U
constexpr uint16_t kWindowsLatin1 = 629;  // 19U

struct SymbolSet {
  SymbolSetEntry entry;
  bool map_loaded = false;  // when the set was first selected
  // Empty after loading when the text has no map; `map_loaded` tells this from a map not read yet.
  std::optional<CodeToGlyphMap> map;
};

struct SymbolSetTable {
  bool loaded = false;
  // Must not grow or be reordered once filled: `current` points into it, and an index is a
  // position plus 1.
  std::vector<SymbolSet> sets;
  SymbolSetIndex default_index = 0;
  const SymbolSet* current = nullptr;  // one of `sets`, with its map
};

SymbolSetTable table;

SymbolSetConfig ScanSymbolSetFiles() {
  SymbolSetConfig found;
  for (const FileFindData& file : FileFindAll("*.sym")) {
    // Stops at 65535 sets, so that the last one's index still fits in 16 bits.
    if (found.entries.size() == std::numeric_limits<SymbolSetIndex>::max()) break;
    if (SymbolSetKindOf(file.name) == SymbolSetKind::kOther) continue;
    const auto contents = FileReadAll(file.name);
    if (!contents) continue;
    SymbolSetEntry entry = ParseSymbolSetHeader(file.name, AsText(contents->bytes()));
    // Taken before the set is added, so the size is its position among the sets kept. Of several
    // 8U sets the last becomes the default; without one the first set does.
    if (entry.pcl_value == kRoman8) found.default_index = static_cast<uint16_t>(found.entries.size());
    found.entries.push_back(std::move(entry));
  }
  return found;
}

bool LoadSymbolSetMap(SymbolSet& set) {
  const auto contents = FileReadAll(set.entry.file_name);
  // `map_loaded` stays false, so the next selection tries the file again.
  if (!contents) return false;
  set.map = ParseSymbolSetMap(set.entry, AsText(contents->bytes()));
  set.map_loaded = true;
  if (!set.map) return true;
  // Worked out in 32 bits, since codes 0 to 65535 make 65536, one more than the 16-bit count can
  // hold.
  const int32_t code_range = set.entry.last_code - set.entry.first_code + 1;
  set.entry.char_count = std::max(set.entry.char_count, Saturate<uint16_t>(code_range));
  return true;
}

uint16_t UsualValueOf(SymbolSetKind kind) {
  if (kind == SymbolSetKind::kMaster) return kRoman8;
  return kind == SymbolSetKind::kWinFont ? kWindowsLatin1 : 0;
}

SymbolSet* SetAt(SymbolSetIndex index) {
  return index >= 1 && index <= table.sets.size() ? &table.sets[index - 1] : nullptr;
}

// The argument must be an element of the table itself, not a copy, as the index comes from its
// address.
SymbolSetIndex IndexOf(const SymbolSet& set) { return static_cast<SymbolSetIndex>(&set - table.sets.data() + 1); }

// Nothing for a code that the current set does not cover.
std::optional<CodeMapping> CurrentMapping(uint16_t code) {
  const SymbolSet* set = table.current;
  if (!set || !set->map || code < set->entry.first_code || code > set->entry.last_code) return std::nullopt;
  const size_t index = code - set->entry.first_code;
  // The map may end before the range does. With codes 32 to 255 and 100 map entries, code 65 reads
  // entry 33, while code 200 would be entry 168 and gets zeros.
  return index < set->map->size() ? (*set->map)[index] : CodeMapping{};
}

}  // namespace

bool LoadSymbolSetTable() {
  const auto config_file = FileReadAll("symset.cfg");
  SymbolSetConfig config = config_file ? ParseSymbolSetConfig(config_file->bytes()) : ScanSymbolSetFiles();
  SymbolSetTable loaded{.loaded = true, .default_index = static_cast<SymbolSetIndex>(config.default_index + 1)};
  for (SymbolSetEntry& entry : config.entries) loaded.sets.push_back({std::move(entry)});
  table = std::move(loaded);
  // The table counts as loaded even after damage, so only this call reports it.
  return config.intact;
}

bool EnsureSymbolSetTable() { return table.loaded || LoadSymbolSetTable(); }

void FreeSymbolSetTable() { table = {}; }

SymbolSetIndex FindSymbolSet(uint16_t pcl_value, SymbolSetKind kind) {
  if (!EnsureSymbolSetTable()) return 0;
  SymbolSetIndex fallback = 0;
  for (const SymbolSet& set : table.sets) {
    if (set.entry.kind != kind) continue;
    if (set.entry.pcl_value == pcl_value) return IndexOf(set);
    // Only remembered, because an exact match may still follow.
    if (set.entry.pcl_value == UsualValueOf(kind)) fallback = IndexOf(set);
  }
  return fallback;
}

SymbolSetIndex FindSymbolSetByValue(uint16_t pcl_value) {
  if (!EnsureSymbolSetTable()) return 0;
  for (const SymbolSet& set : table.sets) {
    if (set.entry.pcl_value == pcl_value) return IndexOf(set);
  }
  return 0;
}

const SymbolSetEntry* SymbolSetEntryAt(SymbolSetIndex index) {
  const SymbolSet* set = SetAt(index);
  return set ? &set->entry : nullptr;
}

bool SelectSymbolSet(SymbolSetIndex index) {
  if (!EnsureSymbolSetTable()) return false;
  SymbolSet* set = SetAt(index);
  if (!set || (!set->map_loaded && !LoadSymbolSetMap(*set))) return false;
  // Set last, so that a bad index or an unreadable file leaves the previous set current.
  table.current = set;
  return true;
}

bool SelectDefaultSymbolSet() { return EnsureSymbolSetTable() && SelectSymbolSet(table.default_index); }

const SymbolSetEntry* GetCurrentSymbolSetInfo() { return table.current ? &table.current->entry : nullptr; }

uint16_t CurrentSymbolSetValue() { return table.current ? table.current->entry.pcl_value : 0; }

uint16_t MapCodeToGlyph(uint16_t code) {
  const auto mapping = CurrentMapping(code);
  return mapping ? mapping->glyph : code;
}

// False for a code outside the range too, although MapCodeToGlyph passes that code on unchanged.
bool CodeHasGlyph(uint16_t code) { return CurrentMapping(code).value_or(CodeMapping{}).glyph != 0; }

uint16_t MapCodeToValue(uint16_t code) {
  const auto mapping = CurrentMapping(code);
  return mapping ? mapping->value : code;
}

uint16_t MapCodeToValueOrSpace(uint16_t code) { return CodeHasValue(code) ? MapCodeToValue(code) : ' '; }

// Tells whether the range covers the code. A gap inside the range counts as covered, and its value
// is 0.
bool CodeHasValue(uint16_t code) { return CurrentMapping(code).has_value(); }

}  // namespace kvx
