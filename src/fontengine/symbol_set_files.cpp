/*
 * Reads symbol sets from two sources: text files, with a header of named lines and a map from
 * codes to glyphs, and a binary configuration that lists many sets. For a text file
 * ParseSymbolSetHeader comes first, because ParseSymbolSetMap needs the code range of its entry.
 * The text helpers take a view by reference and shorten it as they go, so what is left is always
 * the part not yet read.
 */
#include "fontengine/symbol_set_files.h"

#include <algorithm>
#include <optional>

#include "runtime/byte_reader.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr size_t kTextIdLength = 2;
constexpr size_t kTextNameLength = 29;
constexpr uint16_t kValueWhenAbsent = ' ';

constexpr uint16_t kConfigMagic = 0x1111;
constexpr size_t kConfigIdLength = 3;
constexpr size_t kConfigNameLength = 30;

void SkipAny(std::string_view& text, std::string_view characters) {
  // When nothing else follows, the search gives npos, and the minimum turns that into removing the
  // whole text.
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TakeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  text.remove_prefix(line.size());
  // Swallows a whole run of line ends, so CR LF counts as one and blank lines between others
  // disappear.
  SkipAny(text, "\r\n");
  return line;
}

// Wraps at 16 bits.
std::optional<uint16_t> TakeNumber(std::string_view& text, size_t base) {
  const std::string_view digits = std::string_view("0123456789ABCDEF").substr(0, base);
  std::optional<uint16_t> number;
  for (; !text.empty(); text.remove_prefix(1)) {
    const size_t digit = digits.find(ToUpper(text.front()));
    if (digit == std::string_view::npos) break;
    // 70000 becomes 4464. The number stays empty when there is no digit at all, which callers tell
    // apart from zero.
    number = static_cast<uint16_t>(number.value_or(0) * base + digit);
  }
  return number;
}

// What follows the '=' of a header line.
std::string_view HeaderText(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  line.remove_prefix(equals + 1);
  SkipAny(line, kBlanks);
  return line;
}

// A decimal number, or else the code of the first character.
uint16_t HeaderNumber(std::string_view line) {
  std::string_view text = HeaderText(line);
  if (const auto number = TakeNumber(text, 10)) return *number;
  return text.empty() ? 0 : static_cast<uint8_t>(text.front());
}

struct MapLine {
  uint16_t code;
  CodeMapping mapping;
};

std::optional<MapLine> ParseMapLine(std::string_view line) {
  const auto code = TakeNumber(line, 10);
  SkipAny(line, kBlanks);
  const auto glyph = TakeNumber(line, 10);
  // Lines that do not begin with a number, such as remarks, are dropped here; a blank before the
  // code has the same effect.
  if (!code || !glyph) return std::nullopt;
  SkipAny(line, " \t;");
  // "65 36 ; 0041" gives code 65, glyph 36 and the hexadecimal value 0x41; without a third number
  // the value is a space.
  return MapLine{*code, {*glyph, TakeNumber(line, 16).value_or(kValueWhenAbsent)}};
}

// The reader passes the full count even if a NUL ends the string sooner, so the next field is
// still found.
std::string ReadCountedString(ByteReader& reader) { return std::string(UpToNul(AsText(reader.Take(reader.U16LE())))); }

std::optional<SymbolSetEntry> ReadConfigRecord(ByteReader& reader) {
  SymbolSetEntry entry;
  entry.file_name = ReadCountedString(reader);
  entry.name = ReadCountedString(reader);
  entry.id = ReadCountedString(reader);
  entry.pcl_value = reader.U16LE();
  entry.char_count = reader.U16LE();
  entry.first_code = reader.U16LE();
  entry.last_code = reader.U16LE();
  reader.Skip(sizeof(uint16_t));
  entry.kind = SymbolSetKindOf(entry.file_name);
  // One check covers all the reads above. Overlong names and ids reject the record here, whereas a
  // text header has them cut.
  if (!reader.ok() || entry.name.size() > kConfigNameLength || entry.id.size() > kConfigIdLength) return std::nullopt;
  return entry;
}

}  // namespace

// Expects a bare file name, since only its first two letters count, in either case.
SymbolSetKind SymbolSetKindOf(std::string_view file_name) {
  if (StartsWithIgnoreCase(file_name, "qx")) return SymbolSetKind::kMaster;
  if (StartsWithIgnoreCase(file_name, "tt")) return SymbolSetKind::kWinFont;
  if (StartsWithIgnoreCase(file_name, "sf")) return SymbolSetKind::kSoftFont;
  return SymbolSetKind::kOther;
}

SymbolSetEntry ParseSymbolSetHeader(std::string_view file_name, std::string_view text) {
  SymbolSetEntry entry{.file_name = std::string(file_name), .kind = SymbolSetKindOf(file_name)};
  uint16_t pcl_number = 0;
  uint16_t pcl_letter = 0;
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    if (line.starts_with("SYMBOL SET")) entry.id = HeaderText(line).substr(0, kTextIdLength);
    if (line.starts_with("/name")) entry.name = HeaderText(line).substr(0, kTextNameLength);
    if (line.starts_with("/pcl num")) pcl_number = HeaderNumber(line);
    if (line.starts_with("/pcl char")) pcl_letter = HeaderNumber(line);
    if (line.starts_with("/num chars")) entry.char_count = HeaderNumber(line);
    if (line.starts_with("/first code")) entry.first_code = HeaderNumber(line);
    if (line.starts_with("/last code")) entry.last_code = HeaderNumber(line);
  }
  // Number 8 with letter U, code 85, gives 8 * 32 + 85 - 64 = 277.
  entry.pcl_value = static_cast<uint16_t>(pcl_number * 32 + pcl_letter - 64);
  return entry;
}

std::optional<CodeToGlyphMap> ParseSymbolSetMap(const SymbolSetEntry& entry, std::string_view text) {
  bool has_map = false;
  while (!text.empty() && !has_map) has_map = TakeLine(text).starts_with("/symbols");
  if (!has_map) return std::nullopt;
  CodeToGlyphMap map;
  while (!text.empty()) {
    const auto line = ParseMapLine(TakeLine(text));
    if (!line || line->code < entry.first_code || line->code > entry.last_code) continue;
    const size_t index = line->code - entry.first_code;
    // The map grows as needed, so lines may come in any order: with a first code of 32, code 65
    // goes to index 33. Skipped codes keep a default mapping, and a repeated code takes the last
    // line.
    map.resize(std::max(map.size(), index + 1));
    map[index] = line->mapping;
  }
  return map;
}

SymbolSetConfig ParseSymbolSetConfig(Bytes file) {
  ByteReader reader(file);
  if (reader.U16LE() != kConfigMagic) return {.intact = false};
  const uint16_t count = reader.U16LE();
  SymbolSetConfig config{.default_index = reader.U16LE()};
  while (config.entries.size() < count) {
    auto entry = ReadConfigRecord(reader);
    // The records read before a bad one are kept; the caller learns of the loss from `intact`.
    if (!entry) break;
    config.entries.push_back(std::move(*entry));
  }
  // Both tests are needed: a record refused for its lengths leaves the reader sound, and a header
  // cut short may give a count that is met at once.
  config.intact = reader.ok() && config.entries.size() == count;
  return config;
}

}  // namespace kvx
