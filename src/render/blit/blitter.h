// Writes every pixel that reaches a band: destination, source and pattern combined through a ROP3 with transparency.
//
// A `colour` is what ColourKeyToIndex gave, passed on unchanged. Rectangles may lie anywhere; all is clipped.
#pragma once

#include <cstdint>
#include <span>

#include "render/blit/rop.h"
#include "render/colour/colour_key.h"
#include "runtime/geometry.h"

namespace kvx {

// One bit a pixel, leftmost in the top bit. Row r of plane p starts at (r * planes + p) * row_bytes.
//
// Or, with `pixel_bytes`, one row of whole pixels for a band of pixels of that size: each holds the planes in which it
// differs from white, as the band's pixels do, in row_bytes. `marks` has a bit for each that is not 0.
struct Bitmap {
  const uint8_t* bits = nullptr;
  int32_t row_bytes = 0;
  int32_t rows = 0;
  int32_t planes = 1;
  ImagePaletteId palette = kNoImagePalette;
  int32_t pixel_bytes = 0;
  const uint8_t* marks = nullptr;
};

// Planes one after the other, each rows * row_bytes; or, with `pixel_bytes`, rows of whole pixels of that many bytes,
// each holding its output index most significant byte first. The pixels come out the same.
struct BandDescriptor {
  uint8_t* bits = nullptr;
  int32_t row_bytes = 0;
  int32_t rows = 0;
  int32_t pixel_bytes = 0;
  // Rows of whole pixels hold this many bytes, or row_bytes * 8 pixels when 0. Pixels that do not fit are not drawn.
  int32_t pixel_row_bytes = 0;
};

// No target, no clip, no pattern; solid fill through the default ROP.
void ResetBlitState();

// For every band, after the page's palette is built. The clip, the fill and the ROP stay.
void SetBlitTarget(const BandDescriptor& band, int32_t first_row, int32_t planes);
// Another buffer for the same rows of the page and the same planes.
void SetBlitBand(const BandDescriptor& band);
// In page pixels.
void SetBlitClip(const Rect& clip);
// The bytes of a pixel of the band, or 0 for a band of planes.
int32_t BlitPixelBytes();
// The part of the page that drawing can reach now: the band cut to the clip.
Rect VisibleBlitRect();

// One plane, 1 = ink, tiled in whole bytes of the band. Its bits must last until another fill is set.
void SetBlitPattern(const Bitmap& pattern);
// The drawing colour everywhere, or else white.
void SetBlitSolidMode(bool solid);
void SetBlitPatternOrigin(int32_t x, int32_t y);
void SetBlitRop(uint32_t rop_field);

// In page pixels.
void FillRects(std::span<const Rect> rects, uint32_t colour);
inline void FillRect(const Rect& rect, uint32_t colour) { FillRects({&rect, 1}, colour); }

// A glyph: one plane, 0 = ink, with seven more bytes that may be read after its last row. The top left of `source`
// goes to (x, y), y counted from the band's first row.
void BlitMonoBitmap(const Bitmap& bitmap, const Rect& source, int32_t x, int32_t y, uint32_t colour);

// A one-plane bitmap whose set bits are ink in `colour`, and the others paper. y is a page row.
void BlitInkBitmap(const Bitmap& bitmap, const Rect& source, int32_t x, int32_t y, uint32_t colour);

// Part of a raster image, in the colours of its palette; the black of a one-plane image stands for `colour`.
// y is a page row, and every source row is drawn `repeat` times.
void BlitBitmap(const Bitmap& bitmap, const Rect& source, int32_t x, int32_t y, uint32_t colour, int32_t repeat = 1);

}  // namespace kvx
