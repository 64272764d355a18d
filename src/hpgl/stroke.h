// Gathers the lines drawn outside polygon mode into paths: one for as long as they join up and look alike.
#pragma once

#include "hpgl/geometry.h"

namespace kvx {

// Draws what the window shows of a line in plotter units.
void HpglStrokeSegment(const HpglSegment& segment);

// Puts the open path on the page. It must come before any other object, and before the page ends.
void HpglFlushStroke();
// Forgets the open path.
void HpglResetStroke();

}  // namespace kvx
