// A TrueType font's 'cmap' table: from character codes to glyphs.
#pragma once

#include <optional>

#include "runtime/byte_reader.h"

namespace kvx {

// The last subtable of each format counts, whatever its platform. Lookups give 0 for a code without a glyph, and for
// every code when the font has no subtable of that format.
class CharacterMap {
 public:
  explicit CharacterMap(Bytes table);

  // By Unicode value.
  uint16_t CmapLookupFormat4(uint32_t code) const;
  // By Macintosh code.
  uint16_t CmapLookupFormat0(uint32_t code) const;
  uint16_t CmapLookupFormat6(uint32_t code) const;

  // A character of the glyph name table, by whichever of its two codes the font can look up.
  uint16_t GlyphForNameTableRow(uint16_t unicode, uint16_t mac_code) const;
  // The first code above `code` that has a glyph.
  std::optional<uint16_t> NextMappedCode(uint16_t code) const;

 private:
  void ReadSubtable(ByteReader reader);
  void ReadSegments(ByteReader& reader, size_t length);

  Bytes format0_glyphs_;

  Bytes end_codes_;
  Bytes start_codes_;
  Bytes deltas_;
  Bytes range_offsets_;  // and the glyph array after them, into which they point

  uint16_t format6_first_code_ = 0;
  Bytes format6_glyphs_;
};

// Windows code page 1252 as it was before the euro sign and the Z-caron pair; undefined codes map to themselves.
uint16_t Cp1252ToUnicode(uint8_t code);
// The Unicode value of a code of a converted font: in glyph order every code stands for itself, as do codes beyond the
// code page.
uint16_t CodeToUnicode(uint16_t code, bool glyph_order);

}  // namespace kvx
