// The 16.16 arithmetic that takes design units to device pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "runtime/fixed_point.h"

namespace kvx {

// 16.16, held wide so that no glyph can overflow it.
using Fixed = int64_t;
inline constexpr Fixed kFixedOne = 0x10000;
inline constexpr Fixed kFixedHalf = kFixedOne / 2;

constexpr int64_t RoundFixed(Fixed value) { return (value + kFixedHalf) >> 16; }
constexpr Fixed MulFixed(int32_t a, int32_t b) { return int64_t{a} * b >> 16; }

struct FixedPoint {
  Fixed x = 0;
  Fixed y = 0;

  bool operator==(const FixedPoint&) const = default;
};

// The least and the greatest coordinates.
constexpr std::pair<FixedPoint, FixedPoint> Hull(std::span<const FixedPoint> points) {
  FixedPoint min = points.front();
  FixedPoint max = min;
  for (const FixedPoint& point : points) {
    min = {std::min(min.x, point.x), std::min(min.y, point.y)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y)};
  }
  return {min, max};
}

// Takes (x, y) to (a x + b y, c x + d y). The entries are 16.16.
struct Matrix {
  int32_t a = kFixedOne;
  int32_t b = 0;
  int32_t c = 0;
  int32_t d = kFixedOne;

  constexpr bool IsAxisAligned() const { return b == 0 && c == 0; }
  bool operator==(const Matrix&) const = default;
};

// `first` is applied first.
constexpr Matrix MultiplyMatrix(const Matrix& second, const Matrix& first) {
  return {Saturate(MulFixed(second.a, first.a) + MulFixed(second.b, first.c)),
          Saturate(MulFixed(second.a, first.b) + MulFixed(second.b, first.d)),
          Saturate(MulFixed(second.c, first.a) + MulFixed(second.d, first.c)),
          Saturate(MulFixed(second.c, first.b) + MulFixed(second.d, first.d))};
}

constexpr FixedPoint TransformVector(const Matrix& matrix, int64_t x, int64_t y) {
  return {matrix.a * x + matrix.b * y, matrix.c * x + matrix.d * y};
}

}  // namespace kvx
