// Draws text objects. The pen moves in page pixels, so a glyph lands in the same place whichever band draws it.
#pragma once

#include "render/bands/band.h"
#include "render/objects/object.h"

namespace kvx {

// No glyph has ink outside these rows. Empty when the object's font is not loaded.
RowSpan TextRows(const CTextObject& object);

// With the blitter's brush and clip.
void RenderTextObject(const CTextObject& object, RowSpan band);

}  // namespace kvx
