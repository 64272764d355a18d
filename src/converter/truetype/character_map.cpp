#include "converter/truetype/character_map.h"

#include <iterator>

#include "converter/truetype/sfnt.h"

namespace kvx {
namespace {

constexpr size_t kSubtableHeaderBytes = 6;
constexpr size_t kFormat4HeaderBytes = 16;  // with the pad after the end codes

// Only these codes differ from Latin-1.
constexpr size_t kCp1252FirstSpecial = 0x80;
constexpr uint16_t kCp1252UnicodeTable[] = {
    0x0080, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,  // 0x98
};

// 0 beyond the array.
uint16_t WordAt(Bytes array, uint64_t index) { return ByteReader(array, 2 * index).U16BE(); }

}  // namespace

CharacterMap::CharacterMap(Bytes table) {
  ByteReader records(table, 2);
  for (int left = records.U16BE(); left > 0; --left) {
    records.Skip(4);  // platform and encoding
    const uint32_t offset = records.U32BE();
    CheckRead(records);
    ReadSubtable(ByteReader(table, offset));
  }
  CheckRead(records);
}

void CharacterMap::ReadSubtable(ByteReader reader) {
  const uint16_t format = reader.U16BE();
  const size_t length = reader.U16BE();
  reader.Skip(2);  // language
  CheckRead(reader);
  if (format == 0) {
    if (length < kSubtableHeaderBytes) FailConversion(ConverterMessage::kInvalidFontData);
    format0_glyphs_ = reader.Take(length - kSubtableHeaderBytes);
  } else if (format == 4) {
    ReadSegments(reader, length);
  } else if (format == 6) {
    format6_first_code_ = reader.U16BE();
    format6_glyphs_ = reader.Take(2 * size_t{reader.U16BE()});
  }
  CheckRead(reader);
}

void CharacterMap::ReadSegments(ByteReader& reader, size_t length) {
  const size_t array_bytes = reader.U16BE() / 2 * size_t{2};
  if (length < kFormat4HeaderBytes + 4 * array_bytes) FailConversion(ConverterMessage::kInvalidFontData);
  reader.Skip(6);  // search hints
  end_codes_ = reader.Take(array_bytes);
  reader.Skip(2);
  start_codes_ = reader.Take(array_bytes);
  deltas_ = reader.Take(array_bytes);
  range_offsets_ = reader.TakeUpTo(length - kFormat4HeaderBytes - 3 * array_bytes);
  if (range_offsets_.size() < array_bytes) FailConversion(ConverterMessage::kReadError);
}

uint16_t CharacterMap::CmapLookupFormat4(uint32_t code) const {
  // No binary search: the segments need not be sorted, and the codes that are converted come early.
  const size_t segment_count = end_codes_.size() / 2;
  size_t segment = 0;
  while (segment < segment_count && WordAt(end_codes_, segment) < code) ++segment;
  const uint16_t start_code = WordAt(start_codes_, segment);
  if (segment == segment_count || start_code > code) return 0;

  const uint16_t delta = WordAt(deltas_, segment);
  const uint16_t range_offset = WordAt(range_offsets_, segment);
  if (range_offset == 0) return static_cast<uint16_t>(code + delta);
  const uint16_t glyph = WordAt(range_offsets_, segment + range_offset / 2 + (code - start_code));
  return glyph == 0 ? 0 : static_cast<uint16_t>(glyph + delta);
}

uint16_t CharacterMap::CmapLookupFormat0(uint32_t code) const {
  return code <= UINT8_MAX ? ByteReader(format0_glyphs_, code).U8() : 0;
}

uint16_t CharacterMap::CmapLookupFormat6(uint32_t code) const {
  return code >= format6_first_code_ ? WordAt(format6_glyphs_, code - format6_first_code_) : 0;
}

uint16_t CharacterMap::GlyphForNameTableRow(uint16_t unicode, uint16_t mac_code) const {
  if (!end_codes_.empty()) return CmapLookupFormat4(unicode);
  return format6_glyphs_.empty() ? CmapLookupFormat0(mac_code) : CmapLookupFormat6(mac_code);
}

std::optional<uint16_t> CharacterMap::NextMappedCode(uint16_t code) const {
  const uint16_t last_code = end_codes_.empty() ? UINT8_MAX - 1 : UINT16_MAX - 1;
  while (code < last_code) {
    ++code;
    if (GlyphForNameTableRow(code, code) != 0) return code;
  }
  return std::nullopt;
}

uint16_t Cp1252ToUnicode(uint8_t code) {
  const size_t special = code - kCp1252FirstSpecial;
  return special < std::size(kCp1252UnicodeTable) ? kCp1252UnicodeTable[special] : code;
}

uint16_t CodeToUnicode(uint16_t code, bool glyph_order) {
  return glyph_order || code > UINT8_MAX ? code : Cp1252ToUnicode(static_cast<uint8_t>(code));
}

}  // namespace kvx
