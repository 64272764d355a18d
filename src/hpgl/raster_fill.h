// RF: the eight patterns that a plot defines pixel by pixel for fill type 11.
#pragma once

#include <cstdint>

#include "hpgl/parameters.h"
#include "render/colour/colour_key.h"

namespace kvx {

inline constexpr int32_t kHpglRasterFills = 8;

constexpr bool HpglIsRasterFillIndex(int32_t index) { return index >= 1 && index <= kHpglRasterFills; }

// The pen colour that was recorded with the definition.
ColourKey HpglRasterFillColour(int32_t index);

void HpglDeleteRasterFills();
// For a new job, whose patterns are gone already.
void HpglResetRasterFills();

// The instruction arrives one number at a time.
void HpglBeginRasterFill();
void HpglContinueRasterFill(const HpglParameters& next);
void HpglEndRasterFill();

}  // namespace kvx
