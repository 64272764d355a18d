// Sets the blitter up for an object: its brush and its clip rectangle. Choosing the same one again costs nothing.
#pragma once

#include "render/objects/clip_table.h"
#include "render/patterns/brushes.h"
#include "runtime/geometry.h"

namespace kvx {

// Around the drawing of a page of that many pixels. The second is safe at any time.
void BeginPainting(Size page);
void EndPainting();

void SelectBrush(BrushId id);
// Every clip lies within the printable area, and an ID that names none selects all of that.
void SelectClip(ClipId id);

}  // namespace kvx
