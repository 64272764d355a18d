// A pattern as the blitter tiles it: at the device's resolution, turned, and repeated to whole bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/patterns/patterns.h"

namespace kvx {

struct PatternPlacement {
  Resolution device;
  int32_t rotation = 0;     // quarter turns, counter-clockwise
  int32_t reference_x = 0;  // device pixels
};

struct ExpandedPattern {
  size_t row_bytes = 0;
  int32_t rows = 0;
  ByteVector bits;  // 1 = ink
};

size_t ExpandedPatternBytes(const Pattern& pattern, const PatternPlacement& placement);
ExpandedPattern ExpandPattern(const Pattern& pattern, const PatternPlacement& placement);

// The share of ink, in percent, that the pattern has on the device.
int32_t ComputePatternGray(const Pattern& pattern, Resolution device);

}  // namespace kvx
