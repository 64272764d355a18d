// Points, rectangles and quarter turns. The unit is the user's: names and comments say which.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>

#include "runtime/fixed_point.h"

namespace kvx {

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  friend auto operator<=>(const Point&, const Point&) = default;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;

  friend auto operator<=>(const Size&, const Size&) = default;
};

// Covers [x, right) by [y, bottom), y growing downwards.
struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  constexpr int64_t right() const { return int64_t{x} + width; }
  constexpr int64_t bottom() const { return int64_t{y} + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }

  friend auto operator<=>(const Rect&, const Rect&) = default;
};

// Dots per inch.
struct Resolution {
  int32_t x = 0;
  int32_t y = 0;

  friend auto operator<=>(const Resolution&, const Resolution&) = default;
};

// Empty, with no negative side, when they do not meet.
constexpr Rect IntersectRect(const Rect& a, const Rect& b) {
  const int32_t x = std::max(a.x, b.x);
  const int32_t y = std::max(a.y, b.y);
  return {x, y, static_cast<int32_t>(std::max<int64_t>(std::min(a.right(), b.right()) - x, 0)),
          static_cast<int32_t>(std::max<int64_t>(std::min(a.bottom(), b.bottom()) - y, 0))};
}

constexpr Rect RectFromPoints(Point a, Point b) {
  const int32_t x = std::min(a.x, b.x);
  const int32_t y = std::min(a.y, b.y);
  return {x, y, Saturate(int64_t{std::max(a.x, b.x)} - x), Saturate(int64_t{std::max(a.y, b.y)} - y)};
}

// Any count of quarter turns as 0 to 3.
constexpr int32_t QuarterTurns(int32_t turns) { return turns & 3; }

// PCL turns counter-clockwise and the device clockwise; this converts either way.
constexpr int32_t ReverseTurns(int32_t turns) { return QuarterTurns(4 - QuarterTurns(turns)); }

constexpr bool IsSideways(int32_t turns) { return (turns & 1) != 0; }

}  // namespace kvx
