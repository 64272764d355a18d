// The pens that are drawn along an outline to make it hollow or bold.
#pragma once

#include <cstdint>

#include "fontengine/glyph_bitmap.h"
#include "runtime/geometry.h"

namespace kvx {

// Smear codes below this are round pens of 1 to 8 dots; from it on they are bars of 1 to 8 dots along the baseline.
inline constexpr int kFirstBarPen = 8;

struct Pen {
  Size size;
  Point origin;  // the stamping point, from the bottom left dot with y growing upwards
  // How many dots each end of the outermost rows lacks; each row further in lacks one fewer.
  int32_t corner = 0;
};

Pen GetPen(int smear_code, bool sideways);

// Stamps a pen along a chain of pixels, cutting the corners of its steps. Positions are those of the bitmap's frame.
class PenTrail {
 public:
  PenTrail(const Pen& pen, GlyphBitmap& bitmap) : pen_(pen), bitmap_(bitmap) {}

  // Stamps, and begins a new trail there.
  void StampPenAtPoint(Point point);
  // Trails through every pixel of a line.
  void DrawLinePixels(Point from, Point to);

 private:
  void TrailPen(Point point);

  Pen pen_;
  GlyphBitmap& bitmap_;
  Point stamped_;
  Point pending_;  // reached, and still a neighbour of the last stamp
};

}  // namespace kvx
