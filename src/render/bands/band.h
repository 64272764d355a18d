// Rows of a page, and a band of them as it is drawn.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kvx {

// The device rows top <= y < bottom, counted from the top of the page.
struct RowSpan {
  int32_t top = 0;
  int32_t bottom = 0;

  constexpr bool empty() const { return top >= bottom; }
  constexpr int32_t count() const { return bottom - top; }
};

constexpr RowSpan Intersect(RowSpan a, RowSpan b) { return {std::max(a.top, b.top), std::min(a.bottom, b.bottom)}; }

// The smallest span around both.
constexpr RowSpan Unite(RowSpan a, RowSpan b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

// The bytes of a plane where every pixel has that output index.
constexpr uint8_t PlaneFill(uint32_t index, int32_t plane) { return (index >> plane & 1) != 0 ? 0xFF : 0; }

// Planes one after the other; bit p of a pixel's output index is in plane p. Bits past the page's width are background.
struct Band {
  uint8_t* bits = nullptr;
  size_t row_bytes = 0;
  // One flag for each row. A row without it is all background, and its bytes in the planes are not defined.
  std::span<const uint8_t> drawn;

  size_t rows() const { return drawn.size(); }
  size_t plane_bytes() const { return rows() * row_bytes; }
  uint8_t* Row(int32_t plane, size_t row) const {
    return bits + static_cast<size_t>(plane) * plane_bytes() + row * row_bytes;
  }
};

}  // namespace kvx
