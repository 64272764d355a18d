// Styles, scales and turns glyph bitmaps. Turning moves the frame too, about the pen.
#pragma once

#include <cstdint>

#include "fontengine/glyph_bitmap.h"
#include "runtime/bytes.h"
#include "runtime/geometry.h"

namespace kvx {

// Borrowed rows, of which only `size` counts. A 0 bit is ink.
struct BitmapView {
  Bytes bits;
  size_t row_bytes = 0;
  Size size;

  Bytes Row(int32_t row) const { return bits.subspan(static_cast<size_t>(row) * row_bytes, row_bytes); }
};

// The view in the top left corner of a frame that is at least as large.
GlyphBitmap CopyBitmap(const BitmapView& source, const Rect& frame);

// Shifts each row right by the 0.16 tangent times its height above the last. The frame must have the room.
void SlantBitmap(GlyphBitmap& bitmap, uint16_t slant);
// Spreads ink that many pixels to the right and down. The frame must have the room.
void EmboldenBitmap(GlyphBitmap& bitmap, Size smear);

// A window on the source stretched over `frame`. Columns are picked; rows are picked or, when there is not room for
// all, merged so that thin bars survive.
GlyphBitmap ScaleBitmap(const BitmapView& source, const Rect& frame, const Rect& window);

// By quarter turns clockwise. `width` is the glyph's in pixels: a quarter turn gives it as many rows, not the whole
// bytes of its rows, so that the turned glyph reaches no further than its frame.
Rect TurnFrame(Rect frame, int32_t turns);
GlyphBitmap TurnBitmap(GlyphBitmap bitmap, int32_t width, int32_t turns);

}  // namespace kvx
