// Rounds the internal dots of objects to the pixels of the device.
#pragma once

#include <cstdint>

#include "page/units.h"
#include "runtime/geometry.h"

namespace kvx {

constexpr int32_t DotsToPixels(int32_t dots, int32_t dpi) { return MulDivRoundSigned(dots, dpi, kInternalResolution); }

constexpr Point DotsToPixels(Point dots, Resolution dpi) {
  return {DotsToPixels(dots.x, dpi.x), DotsToPixels(dots.y, dpi.y)};
}

}  // namespace kvx
