/*
 * Redraws a pattern as a tile for the device: pixels are doubled or skipped to suit the
 * resolution, turned, and repeated until a row fills whole bytes. The layout comes first and sizes
 * the buffer; then one walker going down and one going across pick the pattern pixel for each bit.
 * The gray share is counted from such a tile, unturned.
 */
#include "render/patterns/expansion.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace kvx {
namespace {

// Visits the pixels along one axis of a pattern, each `repeat` times, and starts over when it runs off an end.
struct Walker {
  int32_t length = 0;
  int32_t position = 0;
  int32_t step = 0;
  int32_t repeat = 0;
  int32_t visits = 0;

  // Running off an end returns to the first or last pixel without carrying the excess: length 5
  // and step 2 visit 0, 2, 4, 0 forward and 4, 2, 0, 4 backward.
  int32_t Next() {
    const int32_t visited = position;
    if (++visits < repeat) return visited;
    visits = 0;
    position += step;
    if (position >= length) position = 0;
    if (position < 0) position = length - 1;
    return visited;
  }
};

// A coarser pattern is at most doubled.
int32_t Enlargement(int32_t pattern_dpi, int32_t device_dpi) {
  const int32_t dpi = std::max(pattern_dpi, 1);
  // Rounds to the nearest factor: 300 dpi on 600 gives (150 + 600) / 300 = 2, and 600 on 300 gives
  // (300 + 300) / 600 = 1.
  return std::clamp((dpi / 2 + device_dpi) / dpi, 1, 2);
}

struct Layout {
  Size factor;
  Size turned;  // the pattern's size
  size_t row_bytes = 0;
  int32_t rows = 0;
};

Layout LayOut(const Pattern& pattern, const PatternPlacement& placement) {
  const Size factor = {Enlargement(pattern.resolution.x, placement.device.x),
                       Enlargement(pattern.resolution.y, placement.device.y)};
  const Size turned = IsSideways(placement.rotation) ? Size{pattern.size.height, pattern.size.width} : pattern.size;
  // A row must end where both a pattern and a byte end: width 12 gives lcm 24, so 3 bytes, or 6
  // when doubled.
  return {factor, turned, static_cast<size_t>(std::lcm(turned.width, 8) / 8 * factor.width),
          turned.height * factor.height};
}

Walker Walk(int32_t length, int32_t skipped, bool backward, int32_t step, int32_t repeat) {
  return {length, backward ? length - 1 - skipped : skipped, backward ? -step : step, repeat};
}

}  // namespace

size_t ExpandedPatternBytes(const Pattern& pattern, const PatternPlacement& placement) {
  const Layout layout = LayOut(pattern, placement);
  return layout.row_bytes * static_cast<size_t>(layout.rows);
}

ExpandedPattern ExpandPattern(const Pattern& pattern, const PatternPlacement& placement) {
  const Layout layout = LayOut(pattern, placement);
  const int32_t rotation = QuarterTurns(placement.rotation);
  const bool sideways = IsSideways(rotation);
  // A finer pattern is thinned.
  const int32_t step = std::max(pattern.resolution.x / placement.device.x, 1);
  const int32_t phase = PositiveMod(placement.reference_x, layout.turned.width);
  // At one quarter turn the top row is the pattern's right column read downward, so only the walk
  // down runs backward; at two both do, at three only this one.
  const Walker row_start =
      Walk(layout.turned.width, phase, rotation >= 2, step, sideways ? layout.factor.height : layout.factor.width);
  Walker down = Walk(layout.turned.height, 0, rotation == 1 || rotation == 2, step,
                     sideways ? layout.factor.width : layout.factor.height);

  ExpandedPattern expanded = {layout.row_bytes, layout.rows, ByteVector(ExpandedPatternBytes(pattern, placement))};
  for (size_t start = 0; start < expanded.bits.size(); start += layout.row_bytes) {
    const int32_t line = down.Next();
    // A fresh copy starts each row at the same phase.
    Walker across = row_start;
    for (size_t bit = 0; bit < layout.row_bytes * 8; ++bit) {
      const int32_t along = across.Next();
      const bool ink = sideways ? pattern.InkAt(line, along) : pattern.InkAt(along, line);
      if (ink) expanded.bits[start + bit / 8] |= static_cast<uint8_t>(0x80 >> bit % 8);
    }
  }
  return expanded;
}

int32_t ComputePatternGray(const Pattern& pattern, Resolution device) {
  const ByteVector bits = ExpandPattern(pattern, {device}).bits;
  const size_t pixels = bits.size() * 8;
  size_t ink = 0;
  for (const uint8_t byte : bits) ink += static_cast<size_t>(std::popcount(byte));
  // Rounds to the nearest percent: 3 ink pixels of 8 give (300 + 4) / 8 = 38.
  return pixels == 0 ? 0 : static_cast<int32_t>((ink * 100 + pixels / 2) / pixels);
}

}  // namespace kvx
