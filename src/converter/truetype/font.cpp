/*
 * Turns the plain tables of a font into typed fields, and hands the character map and the outlines
 * to the code that reads them. The constructor finds the tables it cannot do without and fails if
 * one is absent; OS/2, post and kern may be missing. Advance and KernPairs go back to the font's
 * bytes at each call instead of keeping a decoded copy.
 */
#include "converter/truetype/font.h"

namespace kvx {
namespace {

constexpr size_t kMetricBytes = 4;
constexpr size_t kKernPairBytes = 6;

uint16_t FieldAt(Bytes table, size_t offset) {
  ByteReader reader(table, offset);
  const uint16_t value = reader.U16BE();
  CheckRead(reader);
  return value;
}

int16_t SignedFieldAt(Bytes table, size_t offset) { return static_cast<int16_t>(FieldAt(table, offset)); }

TtfOs2 ReadOs2(Bytes table) {
  return {.subscript_y_offset = SignedFieldAt(table, 16),
          .superscript_y_offset = SignedFieldAt(table, 24),
          .first_char_index = FieldAt(table, 64),
          .last_char_index = FieldAt(table, 66)};
}

TtfPost ReadPost(Bytes table) {
  return {.underline_position = SignedFieldAt(table, 8),
          .underline_thickness = SignedFieldAt(table, 10),
          .is_fixed_pitch = uint32_t{FieldAt(table, 12)} << 16 | FieldAt(table, 14)};
}

GlyphTable ReadGlyphTable(const SfntDirectory& directory, bool long_offsets) {
  const Bytes maxp = directory.Require("maxp");
  const uint16_t max_points = FieldAt(maxp, 6);
  const uint16_t max_composite_points = FieldAt(maxp, 10);
  const GlyphTable table{.loca = directory.Require("loca"),
                         .glyf = directory.Require("glyf"),
                         .long_offsets = long_offsets,
                         .glyph_count = FieldAt(maxp, 4),
                         .point_capacity = std::max(max_points, max_composite_points)};
  // A glyph's data ends where the next entry starts, so 'loca' needs one entry more than there are
  // glyphs. For 100 glyphs with short offsets, 202 bytes give 101 entries and pass, while 200
  // bytes fail.
  if (table.loca.size() / (long_offsets ? 4 : 2) <= table.glyph_count) FailConversion(ConverterMessage::kReadError);
  return table;
}

// A reader just after the version and length of the first subtable of version 0.
ByteReader FindKernSubtable(Bytes table) {
  size_t offset = 4;
  for (int left = FieldAt(table, 2); left > 0; --left) {
    if (FieldAt(table, offset) == 0) return ByteReader(table, offset + 4);
    // The length counts from the subtable's own version field, so adding it reaches the next one.
    // A length of 0 cannot hang the loop, because `left` still runs down.
    offset += FieldAt(table, offset + 2);
  }
  FailConversion(ConverterMessage::kBadKernData);
}

}  // namespace

TtfHead ReadHead(Bytes table) {
  const uint16_t mac_style = FieldAt(table, 44);
  return {.units_per_em = FieldAt(table, 18),
          .bold = (mac_style & 1) != 0,
          .italic = (mac_style & 2) != 0,
          .long_offsets = FieldAt(table, 50) != 0};
}

// Members are initialised in the order the class declares them, so directory_ and head_ must stay
// declared before glyphs_, which uses both.
TrueTypeFont::TrueTypeFont(Bytes sfnt)
    : directory_(sfnt),
      head_(ReadHead(directory_.Require("head"))),
      character_map_(directory_.Require("cmap")),
      glyphs_(ReadGlyphTable(directory_, head_.long_offsets)),
      metrics_(directory_.Require("hmtx")) {
  // Later scaling divides by this value, and ReadHead lets a 0 through.
  if (head_.units_per_em == 0) FailConversion(ConverterMessage::kInvalidFontData);
  const Bytes hhea = directory_.Require("hhea");
  line_gap_ = SignedFieldAt(hhea, 8);
  metric_count_ = std::min(FieldAt(hhea, 34), glyph_count());
  if (const auto table = directory_.Find("OS/2")) os2_ = ReadOs2(*table);
  if (const auto table = directory_.Find("post")) post_ = ReadPost(*table);
}

uint16_t TrueTypeFont::Advance(uint16_t glyph) const {
  if (metric_count_ == 0) return 0;
  // With 3 entries, glyph 10 reads entry 2, at byte 8. The reader is deliberately left unchecked,
  // so a short table gives 0 instead of a failure.
  return ByteReader(metrics_, std::min<size_t>(glyph, metric_count_ - 1) * kMetricBytes).U16BE();
}

std::optional<std::vector<TtfKernPair>> TrueTypeFont::KernPairs() const {
  const std::optional<Bytes> table = directory_.Find("kern");
  if (!table) return std::nullopt;
  ByteReader subtable = FindKernSubtable(*table);
  subtable.Skip(2);  // coverage
  const size_t count = subtable.U16BE();
  subtable.Skip(6);  // search hints
  ByteReader reader(subtable.Take(count * kKernPairBytes));
  // Has to precede the loop: once this passes, `reader` covers exactly count * 6 bytes and cannot
  // run out.
  CheckRead(subtable);

  std::vector<TtfKernPair> pairs(count);
  for (TtfKernPair& pair : pairs) pair = {reader.U16BE(), reader.U16BE(), reader.I16BE()};
  return pairs;
}

}  // namespace kvx
