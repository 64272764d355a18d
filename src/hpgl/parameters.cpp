/*
 * Turns a number kept as sign, integer and fraction into a real, a rounded integer or an integer
 * held within limits.
 */
#include "hpgl/parameters.h"

#include <algorithm>

#include "runtime/fixed_point.h"

namespace kvx {

double HpglParamReal(const HpglParameter& parameter) {
  const double magnitude =
      static_cast<int32_t>(parameter.integer) + static_cast<double>(parameter.fraction) / parameter.fraction_scale;
  return parameter.negative ? -magnitude : magnitude;
}

int32_t HpglParamInt(const HpglParameter& parameter) {
  // Rounds the magnitude before the sign is applied: -2.75, with fraction 75 of 100, becomes 3 and
  // then -3.
  const int64_t rounding = 2 * parameter.fraction >= parameter.fraction_scale ? 1 : 0;
  const int64_t magnitude = static_cast<int32_t>(parameter.integer) + rounding;
  return Saturate(parameter.negative ? -magnitude : magnitude);
}

int32_t HpglParamIntClamped(const HpglParameter& parameter, int32_t low, int32_t high) {
  return std::clamp(HpglParamInt(parameter), low, high);
}

}  // namespace kvx
