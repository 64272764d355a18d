// The sixteen pens, and which of them is in hand.
#pragma once

#include <cstdint>

#include "hpgl/parameters.h"
#include "render/colour/colour_key.h"

namespace kvx {

inline constexpr int32_t kHpglPens = 16;

struct HpglPen {
  double width = 0;   // plotter units
  int32_t shade = 0;  // percent of black
  ColourKey colour = kWhite;
};

// Eight pens in use, the first in hand, all of metric default width and default shade.
void HpglResetPens();

constexpr bool HpglIsPenNumber(int32_t number) { return number >= 0 && number < kHpglPens; }
const HpglPen& HpglPenAt(int32_t number);
int32_t HpglSelectedPen();

// Numbers beyond the pens in use wrap round, passing over pen 0. Negative ones are ignored. A change ends the line
// that the pen is drawing.
void HpglSelectPen(int32_t number);

void HpglSetWidthUnit(const HpglParameters& parameters);
void HpglSetPenWidth(const HpglParameters& parameters);
void HpglSetPenCount(const HpglParameters& parameters);
void HpglSetPenColour(const HpglParameters& parameters);

}  // namespace kvx
