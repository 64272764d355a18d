// The fills that shades and fill types stand for. A shade is a percentage of black.
#pragma once

#include <cstdint>
#include <optional>

#include "hpgl/saved_state.h"
#include "render/patterns/brushes.h"

namespace kvx {

inline constexpr int32_t kFullShade = 100;
inline constexpr int32_t kFullIntensity = 255;

// Numbered as by FT.
enum HpglFillTypeNumber : int32_t {
  kSolidFill = 1,
  kSolidOneWayFill = 2,
  kHatchedFill = 3,
  kCrossHatchedFill = 4,
  kGreyFill = 9,
  kShadedFill = 10,
  kRasterFill = 11,
  kPclCrossHatchFill = 21,
  kPclUserFill = 22,
};

int32_t ShadeOfIntensity(int32_t intensity);

// White, solid or a shading pattern, for `percent` of the shade.
FillSpec HpglShadeToFill(int32_t shade, int32_t percent);

// Without ROP and rotation; none for an unknown type. A raster fill that is not defined is white.
std::optional<FillSpec> HpglFillOfType(const HpglFillType& fill, int32_t pen_shade);

}  // namespace kvx
