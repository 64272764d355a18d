// Rows of a page, and a band of them as it is drawn.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The bytes of a pixel in the index's order, most significant first: a pixel of a pure 24-bit cube is blue, green, red.
constexpr uint32_t PixelIndex(const uint8_t* pixel, size_t pixel_bytes) {
  uint32_t index = 0;
  for (size_t i = 0; i < pixel_bytes; ++i) index = index << 8 | pixel[i];
  return index;
}

// Fills `size` bytes with pixels of that index, the last perhaps in part.
inline void FillWithPixel(uint8_t* bytes, size_t size, uint32_t index, size_t pixel_bytes) {
  if (size == 0) return;
  for (size_t i = 0; i < pixel_bytes; ++i) bytes[i] = static_cast<uint8_t>(index >> 8 * (pixel_bytes - 1 - i));
  if (std::memcmp(bytes, bytes + 1, pixel_bytes - 1) == 0) return (void)std::memset(bytes, bytes[0], size);
  for (size_t done = pixel_bytes; done < size; done *= 2) std::memcpy(bytes + done, bytes, std::min(done, size - done));
}

// Fills `rows` rows of `row_bytes` with pixels of that index. A row padded to the host's alignment may end inside a
// pixel, so each row is filled from its own start rather than the pixels run on across rows.
inline void FillRowsWithPixel(uint8_t* bytes, size_t rows, size_t row_bytes, uint32_t index, size_t pixel_bytes) {
  if (rows == 0) return;
  FillWithPixel(bytes, row_bytes, index, pixel_bytes);
  const size_t size = rows * row_bytes;
  for (size_t done = row_bytes; done < size; done *= 2) std::memcpy(bytes + done, bytes, std::min(done, size - done));
}

// Planes one after the other; bit p of a pixel's output index is in plane p. Bits past the page's width are background.
// With `pixel_bytes`, a row is instead pixel_row_bytes of whole pixels of that many bytes, at least the page's width,
// in the memory of the same planes. Bands are drawn only within the page, so pixels past its width are background.
struct Band {
  uint8_t* bits = nullptr;
  size_t row_bytes = 0;
  // One flag for each row. A row without it is all background, and its bytes in the planes are not defined.
  std::span<const uint8_t> drawn;
  size_t pixel_bytes = 0;
  size_t pixel_row_bytes = 0;

  size_t rows() const { return drawn.size(); }
  size_t plane_bytes() const { return rows() * row_bytes; }
  uint8_t* Row(int32_t plane, size_t row) const {
    return bits + static_cast<size_t>(plane) * plane_bytes() + row * row_bytes;
  }

  bool in_pixels() const { return pixel_bytes != 0; }
  uint8_t* PixelRow(size_t row) const { return bits + row * pixel_row_bytes; }
};

}  // namespace kvx
