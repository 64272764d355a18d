/*
 * Builds the name, OS/2 and post tables of a TrueType font from the descriptor of a soft font and
 * the measures of its glyphs. The stroke weight becomes a weight class that serves both the OS/2
 * table and the style name. Fields have fixed places and are written in order, so none can be left
 * out or moved. The announced code range must match the Windows subtable that BuildCmapTable
 * writes.
 */
#include "converter/softfont/rebuilt_style_tables.h"

#include <array>

#include "converter/softfont/rebuilt_cmap.h"
#include "converter/softfont/sfnt_writer.h"
#include "runtime/limits.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr int kLightestStroke = -7;
// The rows run from stroke weight -7 to 7: 0 gives 500 and 3 gives 700, while a weight outside
// them gets 400.
constexpr std::array kWeightClassTable = {100, 100, 100, 200, 300, 300, 400, 500, 600, 600, 700, 800, 900, 900, 900};
constexpr int kNarrowestWidthType = -5;
// The rows run from width type -5 to 3: 0 gives 5 and 3 gives 8, while a type outside them gets 5.
constexpr std::array kWidthClassTable = {1, 2, 3, 4, 5, 5, 5, 6, 8};
// By weight class, from 100.
constexpr std::string_view kWeightNameTable[] = {"Thin",      "Extra Light", "Light",      "",     "Medium",
                                                 "Semi Bold", "Bold",        "Extra Bold", "Black"};

constexpr size_t kPanoseBytes = 10;
constexpr uint16_t kLanguageEnglishUs = 0x0409;

using NameStrings = std::array<std::string, 7>;

int RowOr(std::span<const int> table, int row, int fallback) {
  return row >= 0 && row < std::ssize(table) ? table[row] : fallback;
}

int WeightClassForStrokeWeight(int stroke_weight) {
  return RowOr(kWeightClassTable, stroke_weight - kLightestStroke, 400);
}

int WidthClassForWidthType(int width_type) { return RowOr(kWidthClassTable, width_type - kNarrowestWidthType, 5); }

bool IsItalic(const CPclFontDesc& header) { return (header.style & 1) != 0; }

std::string RemoveSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

std::string StyleNameForFont(const CPclFontDesc& header) {
  // Classes are multiples of 100 from 100 to 900, so the row is always within the table: 700 gives
  // row 6, "Bold".
  const std::string weight(kWeightNameTable[WeightClassForStrokeWeight(header.stroke_weight) / 100 - 1]);
  if (IsItalic(header)) return weight + " Italic";
  return weight.empty() ? "Regular" : weight + " ";
}

// By name ID.
NameStrings BuildNameStrings(const CPclFontDesc& header, std::string_view source_path) {
  const std::string name = RemoveSpaces(header.name).empty() ? std::string(kNamelessFont) : header.name;
  const std::string style = StyleNameForFont(header);
  const std::string_view copyright = UpToNul(AsText(header.segment_list.Find(SegmentId("CP"))));
  return {std::string(copyright.substr(0, limits::kRebuiltNameLength)),
          name,
          style,
          "QUENDRIL:" + name + " " + style + ":KORVALEX",
          name + " " + style,
          "Converted from " + std::string(source_path.substr(0, limits::kRebuiltNameLength)) + " by QUENDRIL",
          RemoveSpaces(name + "-" + style)};
}

int SelectionFlags(const CPclFontDesc& header) {
  constexpr int kItalic = 1, kBold = 32, kRegular = 64;
  // Bold starts at stroke weight 1, which is class 600. Weight 3 with italic gives 33; regular is
  // set only when neither applies.
  const int flags = (IsItalic(header) ? kItalic : 0) | (header.stroke_weight >= 1 ? kBold : 0);
  return flags != 0 ? flags : kRegular;
}

int FamilyClass(const CPclFontDesc& header) {
  // The class is in the high byte: 8 for sans serif, 1 for old-style serifs.
  constexpr int kSansSerifStyle = 0x40, kSansSerifClass = 0x0800, kOldStyleSerifClass = 0x0100;
  return (header.serif_style & kSansSerifStyle) != 0 ? kSansSerifClass : kOldStyleSerifClass;
}

}  // namespace

ByteVector BuildNameTable(const CPclFontDesc& header, std::string_view source_path) {
  const NameStrings names = BuildNameStrings(header, source_path);
  constexpr int kRecordCount = 2 * std::tuple_size_v<NameStrings>;
  ByteWriter table;
  ByteWriter strings;
  // With 14 records of 12 bytes the strings start at byte 174.
  WriteWords(table, {0, kRecordCount, 6 + 12 * kRecordCount});  // format, records, offset of the strings

  // Records must be sorted by platform and then by name ID, which the nesting of the loops gives.
  for (const uint16_t platform : {kPlatformMacintosh, kPlatformWindows}) {
    const bool wide = platform == kPlatformWindows;
    // Puts the 16-bit strings of the second pass at an even offset; the first pass starts at 0 and
    // needs no filling.
    strings.Fill(strings.size() % 2);
    for (int id = 0; id < std::ssize(names); ++id) {
      const auto offset = static_cast<int>(strings.size());
      for (const uint8_t byte : AsBytes(names[id])) wide ? strings.U16BE(byte) : strings.U8(byte);
      const int length = static_cast<int>(strings.size()) - offset;
      WriteWords(table, {platform, 0, wide ? kLanguageEnglishUs : 0, id, length, offset});
    }
  }
  table.Append(strings.bytes());
  return table.Release();
}

ByteVector BuildOs2Table(const CPclFontDesc& header, const RebuiltMeasures& measures) {
  constexpr int kVersion = 1, kPrintAndPreviewEmbedding = 4;
  const int em = measures.units_per_em;
  const Bytes panose = ByteReader(header.segment_list.Find(SegmentId("PA"))).TakeUpTo(kPanoseBytes);

  ByteWriter out;
  // Version 1 ends with the code page ranges and has 86 bytes in all.
  WriteWords(out, {kVersion, measures.average_advance, WeightClassForStrokeWeight(header.stroke_weight),
                   WidthClassForWidthType(header.width_type), kPrintAndPreviewEmbedding});
  WriteWords(out, {em / 2, em / 2, 0, em / 4});  // subscript size and offset
  WriteWords(out, {em / 2, em / 2, 0, em / 4});  // superscript
  WriteWords(out, {em / 20, em / 3});            // strikeout size and position
  WriteWords(out, {FamilyClass(header)});
  out.Append(panose);
  // A short segment is filled up to ten bytes, or the fields after it would move.
  out.Fill(kPanoseBytes - panose.size());
  out.Fill(16);  // Unicode ranges
  out.Append(AsBytes("korv"));
  // A font without glyphs announces no codes.
  const bool has_glyphs = measures.glyph_count != 0;
  WriteWords(out, {SelectionFlags(header), has_glyphs ? kFirstSymbolCode : 0, has_glyphs ? kLastSymbolCode : 0});
  WriteWords(out, {measures.y_max, measures.y_min, 0});  // ascender, descender, line gap
  // The Windows descent counts downwards, so a y_min of -200 is written as 200.
  WriteWords(out, {measures.y_max, -measures.y_min});    // Windows ascent and descent
  out.Fill(8);                                           // code page ranges
  return out.Release();
}

ByteVector BuildPostTable(const CPclFontDesc& header, uint16_t glyph_count) {
  constexpr uint32_t kVersion = 0x00020000, kItalicAngle = 0xFFF1FFFF;  // 16.16; about -14 degrees
  ByteWriter out;
  out.U32BE(kVersion);
  out.U32BE(IsItalic(header) ? kItalicAngle : 0);
  WriteWords(out, {header.master_underline_position, header.master_underline_thickness});
  out.U32BE(header.spacing == 0 ? 1 : 0);  // fixed pitch
  out.Fill(16);                            // memory needs
  out.U16BE(glyph_count);
  // This version has one name index for each glyph, so the array must match the count: 100 glyphs
  // make a table of 32 + 2 + 200 = 234 bytes.
  out.Fill(glyph_count * sizeof(uint16_t));  // name indices
  return out.Release();
}

}  // namespace kvx
