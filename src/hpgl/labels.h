// Text in a plot: LB, and the instructions that place and turn it.
#pragma once

#include <string_view>

#include "hpgl/parameters.h"

namespace kvx {

void HpglResetLabelPlacement();

void HpglSetLabelOrigin(const HpglParameters& parameters);
// A relative direction is measured in the distances from P1 to P2 as they are now.
void HpglSetDirection(const HpglParameters& parameters, bool relative);

// At the pen, which is left at the end of the text when the origin is on its left.
void HpglDrawLabel(std::string_view text);

}  // namespace kvx
