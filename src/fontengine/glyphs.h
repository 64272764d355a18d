// Draws characters, from a cache of glyph bitmaps.
//
// A variant combines kVariantBold and kVariantItalic. Codes pass through the current symbol set when the font is in
// master glyph order.
#pragma once

#include <cstdint>

#include "fontengine/faces.h"
#include "fontengine/glyph_bitmap.h"
#include "runtime/geometry.h"

namespace kvx {

// Asked to pay for rendering a glyph, in the units of ChargeWork. A refusal skips the glyph.
using WorkCharge = bool (*)(uint64_t units);

struct GlyphTarget {
  // Puts the whole bitmap's top left pixel at (x, y) of the band. It must clip, and must not call the engine.
  void (*blit)(const GlyphBitmap& bitmap, int32_t x, int32_t y, uint32_t colour) = nullptr;
  // In pixels. A glyph outside it is not blitted, and of a giant one only the part inside it is rendered.
  Size band;
  WorkCharge charge = nullptr;
};

// The pen is in pixels from the band's corner. False when the character has no glyph or the font cannot draw it.
bool DrawGlyph(const FontRequest& request, uint16_t code, int variant, const GlyphTarget& target, Point pen,
               uint32_t colour, const Matrix* transform = nullptr);

// Whether the character has a glyph other than the empty one.
bool GlyphHasInk(const FontRequest& request, uint16_t code, int variant, WorkCharge charge = nullptr);

// Valid until the next call of the engine. Null for a missing glyph, and for a giant one, which is never held whole.
const GlyphBitmap* GetGlyphBitmap(const FontRequest& request, uint16_t code, int variant,
                                  const Matrix* transform = nullptr);

// The code as glyph lookup sees it.
uint16_t TranslateCharCode(const FontRequest& request, uint16_t code);

}  // namespace kvx
