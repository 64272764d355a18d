// The window that IW sets. Strokes are cut at it as lines; every object is clipped to it as pixels.
#pragma once

#include <optional>

#include "hpgl/clipping.h"
#include "hpgl/parameters.h"
#include "render/objects/clip_table.h"

namespace kvx {

void HpglInputWindow(const HpglParameters& parameters);
void HpglResetWindow();

// A window given while scaling was on moves with the user units, until it is fixed in place.
void HpglComputeUserWindow();
void HpglFixWindowInPlace();

// In plotter units; none when no stroke can show.
std::optional<HpglWindow> HpglStrokeWindow();
// Good for the current page only.
ClipId HpglCurrentClip();

}  // namespace kvx
