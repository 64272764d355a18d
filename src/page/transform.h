// A turn by quarters followed by a shift: all that lies between the cursor and the sheet.
#pragma once

#include <cstdint>

#include "runtime/geometry.h"

namespace kvx {

// Turns are counter-clockwise as seen on the page, whose y grows downwards. Results saturate.
struct QuarterTurnTransform {
  int32_t turns = 0;
  Point origin;  // where (0, 0) lands

  constexpr Point Apply(Point point) const { return TurnAndShift(turns, point.x, point.y, origin); }
  constexpr Point Invert(Point point) const {
    return TurnAndShift(ReverseTurns(turns), int64_t{point.x} - origin.x, int64_t{point.y} - origin.y, {});
  }

 private:
  static constexpr Point TurnAndShift(int32_t by, int64_t x, int64_t y, Point shift) {
    switch (by) {
      case 0: return {Saturate(shift.x + x), Saturate(shift.y + y)};
      case 1: return {Saturate(shift.x + y), Saturate(shift.y - x)};
      case 2: return {Saturate(shift.x - x), Saturate(shift.y - y)};
      default: return {Saturate(shift.x - y), Saturate(shift.y + x)};
    }
  }
};

}  // namespace kvx
