// Collects where the edges of a path cross the rows of a bitmap, and fills the spans between.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "fontengine/glyph_bitmap.h"
#include "formats/qx1.h"

namespace kvx {

// In 1/256 pixel from the pen.
struct EdgePoint {
  int64_t x = 0;
  int64_t y = 0;
};

struct SpanStyle {
  int32_t smear = 0;  // pixels added to the right of every span
  // Whether a stroke that lies between two pixel centres still inks one of them.
  bool dropout_control = false;
};

class CrossingBuffer {
 public:
  CrossingBuffer(GlyphBitmap& bitmap, SpanStyle style) : bitmap_(bitmap), style_(style) {}

  // Row r is sampled at y = r - 1/2. Returns the number of rows crossed inside the bitmap.
  int64_t EdgeToCrossings(EdgePoint from, EdgePoint to);
  // Inks the inside of the edges collected so far, forgets them and returns the number of rows it looked at.
  int64_t FillSpans(QX1FillRule rule);

 private:
  struct Crossing {
    int32_t row = 0;  // from the bitmap's corner, like the column
    int32_t column = 0;
    int8_t winding = 0;
    int8_t lean = 0;  // 1/64 pixel from the column's left side to the edge
  };

  void FillRow(std::span<Crossing> crossings, QX1FillRule rule);

  GlyphBitmap& bitmap_;
  SpanStyle style_;
  std::vector<Crossing> crossings_;
};

}  // namespace kvx
