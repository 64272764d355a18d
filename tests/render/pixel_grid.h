// Pixels as plain numbers, for the models against which the planar code is checked.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "render/blit/bit_rows.h"
#include "render/blit/blitter.h"

namespace kvx {

// The engine keeps its default seed, so a test meets the same sequence in each run and a failing
// round can be repeated.
class Dice {
 public:
  int32_t Between(int32_t low, int32_t high) {
    // Both ends are included, and high must not be below low: Between(0, 2) takes the remainder by
    // 3.
    return low + static_cast<int32_t>(engine_() % static_cast<uint32_t>(high - low + 1));
  }
  // Takes the top bits of a 32-bit number; count runs from 1 to 32.
  uint32_t Bits(int32_t count) { return static_cast<uint32_t>(engine_() >> (32 - count)); }

 private:
  std::mt19937 engine_;
};

struct PixelGrid {
  PixelGrid(int32_t grid_width, int32_t grid_height, int32_t grid_planes, uint32_t value = 0)
      : width(grid_width), height(grid_height), planes(grid_planes), values(width * height, value) {}

  // Random values; one in three is `common`.
  static PixelGrid Random(Dice& dice, int32_t width, int32_t height, int32_t planes, uint32_t common = 0) {
    PixelGrid grid(width, height, planes, common);
    for (uint32_t& value : grid.values) {
      if (dice.Between(0, 2) > 0) value = dice.Bits(planes);
    }
    return grid;
  }

  uint32_t& at(int32_t x, int32_t y) { return values[y * width + x]; }
  uint32_t at(int32_t x, int32_t y) const { return values[y * width + x]; }
  int32_t row_bytes() const { return (width + 7) / 8; }

  // Whole planes follow one another, each of them height rows long.
  ByteVector AsBand() const { return Planar(height * row_bytes(), row_bytes()); }
  // Rows of row_bytes() * 8 pixels, each of `pixel_bytes` holding its value most significant byte first.
  ByteVector AsPixels(int32_t pixel_bytes) const {
    const int32_t row_stride = row_bytes() * 8 * pixel_bytes;
    ByteVector bits(height * row_stride);
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        for (int32_t i = 0; i < pixel_bytes; ++i) {
          // With three bytes a pixel the shifts are 16, 8 and 0, so 0x123456 is stored as 12 34
          // 56.
          bits[y * row_stride + x * pixel_bytes + i] = static_cast<uint8_t>(at(x, y) >> 8 * (pixel_bytes - 1 - i));
        }
      }
    }
    return bits;
  }
  // The planes of one row lie together, followed by those of the next row.
  ByteVector AsBitmap() const { return Planar(row_bytes(), planes * row_bytes()); }

  // Width and height must stay declared before the values, whose size is computed from them during
  // construction.
  int32_t width;
  int32_t height;
  int32_t planes;
  std::vector<uint32_t> values;

 private:
  ByteVector Planar(int32_t plane_stride, int32_t row_stride) const {
    ByteVector bits(planes * height * row_bytes());
    for (int32_t p = 0; p < planes; ++p) {
      for (int32_t y = 0; y < height; ++y) {
        uint8_t* const row = &bits[p * plane_stride + y * row_stride];
        // Bit p of the value goes to plane p, so 5 marks planes 0 and 2. Column 10 is bit 5 of
        // byte 1, and spare bits past the width stay zero.
        for (int32_t x = 0; x < width; ++x) row[x / 8] |= (at(x, y) >> p & 1) << (7 - x % 8);
      }
    }
    return bits;
  }
};

}  // namespace kvx
