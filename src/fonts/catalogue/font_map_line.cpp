/*
 * One line of text and one CAvailFont are turned into each other here. ParseLine takes tokens off
 * the front of a shrinking view, so the order of its reads is the column order, and FormatHeader
 * and FormatLine must keep to the same order and widths.
 */
#include "fonts/catalogue/font_map_line.h"

#include <algorithm>

#include "runtime/text.h"

namespace kvx {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr size_t kMaxNameLength = 99;

// With nothing but skipped characters the search gives npos, which the minimum turns into the
// length, so the result is empty.
std::string_view SkipAny(std::string_view text, std::string_view skipped) {
  return text.substr(std::min(text.find_first_not_of(skipped), text.size()));
}

// Takes the next field off the front of the line. One in double quotes may hold blanks.
std::string_view NextToken(std::string_view& line) {
  line = SkipAny(line, kWhiteSpace);
  const bool quoted = line.starts_with('"');
  if (quoted) line.remove_prefix(1);
  const std::string_view token = line.substr(0, line.find_first_of(quoted ? "\"" : kWhiteSpace));
  // The closing quote or blank goes with the token, and the minimum covers a token that ends the
  // line. From `"CG Times" 5` the token is `CG Times` and ` 5` remains.
  line.remove_prefix(std::min(token.size() + 1, line.size()));
  return token;
}

template <typename Field>
void ReadNumber(std::string_view& line, Field& field) {
  field = static_cast<Field>(LeadingNumber(NextToken(line)));
}

// A comma fold runs from left to right, so the arguments must be listed in column order.
template <typename... Fields>
void ReadNumbers(std::string_view& line, Fields&... fields) {
  (ReadNumber(line, fields), ...);
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// The 16-bit fields are written as signed, so that "any symbol set" reads -1.
template <typename Field>
int Signed(Field value) {
  return static_cast<int16_t>(value);
}

}  // namespace

bool IsEntryLine(std::string_view line) {
  // Zero means text in the first column, as in headings and the header line; npos means an empty
  // or blank line.
  const size_t indent = line.find_first_not_of(kWhiteSpace);
  return indent != 0 && indent != std::string_view::npos;
}

bool IsDefaultMarker(std::string_view line) { return SkipAny(line, kWhiteSpace).starts_with('*'); }

// Stars are stripped first, however many there are; one left in front would be taken for the font
// ID.
CAvailFont ParseLine(std::string_view line) {
  while (IsDefaultMarker(line)) line = SkipAny(line, kWhiteSpace).substr(1);

  CAvailFont font;
  int16_t font_id = 0;
  ReadNumbers(line, font_id, font.typeface);
  font.font_id = font_id;
  // A longer name is cut, not refused.
  font.name = NextToken(line).substr(0, kMaxNameLength);
  ReadNumbers(line, font.spacing, font.pitch, font.size, font.weight, font.style, font.type, font.symbol_set, font.hmi,
              font.download_status, font.win_font, font.width_scale);
  font.qx1_file = NextToken(line);
  return font;
}

std::string FormatHeader() {
  return Format("; %3s %5s %8s %30s %7s %5s %4s %6s %5s %4s %6s %5s %6s %7s %6s %15s\n", "Def", "DFID", "Typeface",
                "Font Name", "Spacing", "Pitch", "Size", "Weight", "Style", "Type", "Symbol", "HMI", "DLStat",
                "WinFont", "WScale", "QX1File");
}

std::string FormatLine(const CAvailFont& font, bool is_default) {
  // The widths are minimums: a long name shifts the columns, but blanks still part the fields. The
  // quotes keep a name with blanks whole and give an empty file name a token of its own.
  return Format("  %3c %5d %8d %30s %7d %5d %4d %6d %5d %4d %6d %5ld %6d %7d %6d %15s\n", is_default ? '*' : ' ',
                Signed(font.font_id), Signed(font.typeface), Quoted(font.name).c_str(), Signed(font.spacing),
                Signed(font.pitch), Signed(font.size), Signed(font.weight), Signed(font.style), Signed(font.type),
                Signed(font.symbol_set), long{font.hmi}, static_cast<int>(font.download_status), int{font.win_font},
                int{font.width_scale}, Quoted(font.qx1_file).c_str());
}

}  // namespace kvx
