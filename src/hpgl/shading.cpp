/*
 * Maps a fill type and the pen's shade to paper, solid or a pattern with its ID. The types that
 * depend on the shade meet in HpglShadeToFill, and hatch angles and numbers are looked up in small
 * tables. No state is kept here, but a raster fill depends on whether its pattern is currently
 * defined.
 */
#include "hpgl/shading.h"

#include <algorithm>
#include <array>

#include "hpgl/raster_fill.h"
#include "render/patterns/patterns.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

constexpr int32_t kShadingLevels = 16;
constexpr int32_t kDefaultShadingPercent = 50;

// The IDs of the built-in hatch patterns.
enum Hatch : int32_t { kHorizontal = 1, kVertical, kGrid, kRising, kFalling, kDiagonalGrid };

// Four entries are enough, because lines turned by 180 degrees look the same.
constexpr std::array kHatchByEighthTurn = {kHorizontal, kRising, kVertical, kFalling};
constexpr std::array kHatchByPclNumber = {kHorizontal, kVertical, kRising, kFalling, kGrid, kDiagonalGrid};

FillSpec PatternFill(PatternType type, int32_t id) {
  return {.kind = FillKind::kPattern, .pattern_type = type, .pattern_id = id};
}

// The count includes the fill type itself, so option 1 is present from 2 upwards.
int32_t Option1(const HpglFillType& fill, int32_t if_absent) {
  return fill.parameter_count >= 2 ? fill.option1 : if_absent;
}

// Adding 22 rounds to the nearest eighth turn: 67 degrees gives 1 and 68 gives 2. The 64-bit sum
// cannot overflow for a 32-bit angle.
int64_t EighthTurns(int64_t degrees) { return (degrees + 22) / 45; }

// A negative count would index before the table, so it becomes 0, which means horizontal lines.
Hatch LinesAt(int32_t degrees) { return kHatchByEighthTurn[std::max<int64_t>(EighthTurns(degrees), 0) % 4]; }

// Comparing with 0 rather than 1 also catches negative odd counts, whose remainder is -1.
Hatch GridAt(int32_t degrees) { return EighthTurns(degrees) % 2 != 0 ? kDiagonalGrid : kGrid; }

Hatch PclHatch(int32_t number) {
  return number >= 1 && number <= std::ssize(kHatchByPclNumber) ? kHatchByPclNumber[number - 1] : kHorizontal;
}

FillSpec RasterFill(int32_t index) {
  if (!HpglIsRasterFillIndex(index)) index = 1;
  if (!FindPatternSerial(PatternType::kRasterFill, index)) return {.kind = FillKind::kPaper};
  return PatternFill(PatternType::kRasterFill, index);
}

}  // namespace

int32_t ShadeOfIntensity(int32_t intensity) {
  // Intensity runs the other way from shade: 0 gives 100, 255 gives 0, and 128 gives 49 after
  // truncation.
  return Saturate((int64_t{kFullIntensity} - intensity) * kFullShade / kFullIntensity);
}

FillSpec HpglShadeToFill(int32_t shade, int32_t percent) {
  const auto ink = static_cast<int32_t>(std::clamp<int64_t>(int64_t{shade} * percent / 100, 0, kFullShade));
  if (ink == 0) return {.kind = FillKind::kPaper};
  // Half of a 50 percent shade is 25 percent ink and level 4. The lower bound keeps 1 percent
  // visible at level 1; 96 percent gives level 15, and from 97 the fill is solid.
  const int32_t level = std::max((kShadingLevels * ink + 55) / 100, 1);
  if (level >= kShadingLevels) return {.kind = FillKind::kSolid};
  FillSpec spec = PatternFill(PatternType::kShading, level);
  spec.shading_percent = ink;
  return spec;
}

std::optional<FillSpec> HpglFillOfType(const HpglFillType& fill, int32_t pen_shade) {
  switch (fill.type) {
    case kSolidFill:
    case kSolidOneWayFill: return HpglShadeToFill(pen_shade, kFullShade);
    case kHatchedFill: return PatternFill(PatternType::kCrossHatch, LinesAt(fill.option2));
    case kCrossHatchedFill: return PatternFill(PatternType::kCrossHatch, GridAt(fill.option2));
    case kGreyFill: return HpglShadeToFill(pen_shade, ShadeOfIntensity(Option1(fill, 0)));
    case kShadedFill: return HpglShadeToFill(pen_shade, Option1(fill, kDefaultShadingPercent));
    case kRasterFill: return RasterFill(Option1(fill, 1));
    case kPclCrossHatchFill: return PatternFill(PatternType::kCrossHatch, PclHatch(Option1(fill, 1)));
    case kPclUserFill: return PatternFill(PatternType::kUser, Option1(fill, 1));
    default: return std::nullopt;
  }
}

}  // namespace kvx
