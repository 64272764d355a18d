// The outlines of a TrueType font: its 'loca' and 'glyf' tables.
#pragma once

#include <vector>

#include "runtime/byte_reader.h"

namespace kvx {

// Font units, y growing upwards.
struct TtfPoint {
  int16_t x = 0;
  int16_t y = 0;
  bool on_curve = false;  // else the control point of a quadratic
};

// A glyph with its components resolved.
struct TtfOutline {
  std::vector<TtfPoint> points;
  std::vector<size_t> contour_ends;  // one past the last point of each contour
};

struct GlyphTable {
  Bytes loca;
  Bytes glyf;
  bool long_offsets = false;
  uint16_t glyph_count = 0;
  uint16_t point_capacity = 0;  // the most points that a glyph has, by the font's own word
};

// Empty for a glyph beyond the count. Instructions are skipped. Throws ConversionAbandoned at damaged data.
TtfOutline LoadGlyphOutline(const GlyphTable& table, uint16_t glyph);

}  // namespace kvx
