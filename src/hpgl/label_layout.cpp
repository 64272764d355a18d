#include "hpgl/label_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kvx {
namespace {

constexpr double kDegreesPerRadian = 57.29578;
constexpr double kLargestTerm = 1e9;
constexpr double kWholeWithin = 0.0001;

bool IsWhole(double value) { return std::abs(value - std::round(value)) < kWholeWithin; }

// The smallest power of ten that makes both whole, as far as nine digits go.
double DecimalFactor(HpglPoint terms) {
  double magnitude = 1;
  while (magnitude <= std::max(std::abs(terms.x), std::abs(terms.y)) && magnitude < kLargestTerm) magnitude *= 10;
  double factor = 1;
  while (10 * factor < kLargestTerm / magnitude && !(IsWhole(factor * terms.x) && IsWhole(factor * terms.y))) {
    factor *= 10;
  }
  return factor;
}

// Origins 1 to 9 are a grid counted upwards from the left; 11 to 19 are the same, standing off from the pen.
int32_t Column(int32_t origin) { return (origin % 10 - 1) / 3; }
int32_t Row(int32_t origin) { return (origin % 10 - 1) % 3; }
bool StandsOff(int32_t origin) { return origin / 10 == 1; }

}  // namespace

Point HpglReduceRatio(HpglPoint direction) {
  const HpglPoint scaled = DecimalFactor(direction) * direction;
  const int64_t run = Saturate(scaled.x);
  const int64_t rise = Saturate(scaled.y);
  const int64_t common = std::max<int64_t>(std::gcd(run, rise), 1);
  return {Saturate(run / common), Saturate(rise / common)};
}

int32_t HpglLabelAngle(Point run_and_rise) {
  return PositiveMod(Saturate(std::atan2(run_and_rise.y, run_and_rise.x) * kDegreesPerRadian), 360);
}

Point HpglLabelOffset(int32_t origin, int32_t width, int32_t cap_height) {
  if (origin < 0) return {};
  const int32_t gap = StandsOff(origin) ? cap_height / 4 : 0;
  const int32_t by_column[] = {gap, -(width / 2), Saturate(-int64_t{width} - gap)};
  const int32_t by_row[] = {-gap, cap_height / 2, cap_height + gap};
  return {by_column[Column(origin)], by_row[Row(origin)]};
}

bool HpglIsLeftOrigin(int32_t origin) { return Column(origin) == 0; }

}  // namespace kvx
