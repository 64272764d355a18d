// The tables that name and describe a rebuilt TrueType font, made from the header of its soft font.
#pragma once

#include <string_view>

#include "formats/softfont_header.h"

namespace kvx {

// What the font's own tables and glyphs say, in font units.
struct RebuiltMeasures {
  uint16_t units_per_em = 0;
  int16_t y_min = 0;
  int16_t y_max = 0;
  uint16_t average_advance = 0;
  uint16_t glyph_count = 0;
};

// No name in it is blank, whatever the header says: a font without names would not open.
ByteVector BuildNameTable(const CPclFontDesc& header, std::string_view source_path);
ByteVector BuildOs2Table(const CPclFontDesc& header, const RebuiltMeasures& measures);
ByteVector BuildPostTable(const CPclFontDesc& header, uint16_t glyph_count);

}  // namespace kvx
