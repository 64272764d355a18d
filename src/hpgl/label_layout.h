// The arithmetic of labels: which way they run, and where a line lies from the pen.
#pragma once

#include <cstdint>

#include "hpgl/geometry.h"
#include "runtime/geometry.h"

namespace kvx {

// Whole numbers in the proportion, and with the signs, of a run and a rise.
Point HpglReduceRatio(HpglPoint direction);

// Whole degrees, 0 to 359.
int32_t HpglLabelAngle(Point run_and_rise);

// From the pen to the start of a line's baseline, for an origin numbered as by LO: x along the text, y down its lines.
Point HpglLabelOffset(int32_t origin, int32_t width, int32_t cap_height);
bool HpglIsLeftOrigin(int32_t origin);

}  // namespace kvx
