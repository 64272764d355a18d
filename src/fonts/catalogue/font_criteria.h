// The request against which font choice scores the catalogue, and into which it writes the chosen font's values.
#pragma once

#include <compare>
#include <cstdint>

#include "fonts/font_selection.h"
#include "page/units.h"
#include "runtime/fixed_point.h"

namespace kvx {

inline constexpr int32_t kLineDrawFontId = -2;
inline constexpr uint16_t kLineDrawTypeface = 65534;

struct FontCriteria {
  int32_t font_id = kNoFontId;
  uint16_t symbol_set = 0;
  uint16_t width = 0;  // of a character, 1/1800 inch
  int16_t height = 0;  // decipoints
  uint8_t spacing = 0;
  int8_t style = 0;
  int8_t weight = 0;
  uint16_t typeface = 0;

  // Results only.
  int32_t underline_distance = 0;  // 1/1800 inch below the baseline
  bool win_font = false;
  uint16_t width_scale = 0;  // percent

  auto operator<=>(const FontCriteria&) const = default;
};

// A width in 1/1800 inch times its pitch in 1/100 characters per inch.
inline constexpr int32_t kWidthTimesPitch = kInternalResolution * 100;

// Each is the other's inverse; 0 gives 0.
constexpr uint16_t WidthOfPitch(int32_t pitch) {
  return pitch > 0 ? Saturate<uint16_t>(MulDivRoundSigned(kWidthTimesPitch, 1, pitch)) : 0;
}
constexpr int32_t PitchOfWidth(int32_t width) { return width > 0 ? MulDivRoundSigned(kWidthTimesPitch, 1, width) : 0; }

}  // namespace kvx
