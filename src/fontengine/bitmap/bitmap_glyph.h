// Measures and renders the glyphs of bitmap sets.
#pragma once

#include <optional>

#include "fontengine/bitmap/bitmap_ops.h"
#include "fontengine/char_set.h"

namespace kvx {

struct BitmapGlyph {
  Rect frame;  // device pixels from the pen
  BitmapSetInstance set;
  BitmapView stored;
  Rect styled_frame;  // the set's dots, with room for synthetic bold and italic
  Rect scaled_frame;  // device pixels, before it is turned
};

// Nothing for a code without a glyph and for a damaged one.
std::optional<BitmapGlyph> ReadGlyph(const BitmapSetInstance& set, uint16_t code);
// The window is the frame or a part of it.
RenderedGlyph RenderGlyph(const BitmapGlyph& glyph, const Rect& window);

}  // namespace kvx
