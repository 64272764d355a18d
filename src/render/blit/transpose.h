// Converts rows between bit planes and packed pixels, 64 pixels at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kvx {

inline constexpr int32_t kMaxPlanes = 24;

// A pixel takes one byte for every eight planes or part of eight, and plane p is bit p % 8 of its byte p / 8. A plane
// row is (width + 7) / 8 bytes, leftmost pixel in the top bit. Neither function touches a byte outside its rows.
void PlanesToPixels(std::span<const uint8_t* const> planes, size_t width, uint8_t* pixels);
// Plane p goes to `bits + p * plane_stride`; the bits after the last pixel become 0.
void PixelsToPlanes(const uint8_t* pixels, size_t width, uint8_t* bits, size_t plane_stride, int32_t planes);

// One row of a band or bitmap: plane p starts at `bits + p * plane_stride`.
struct PlanarRow {
  const uint8_t* bits = nullptr;
  size_t plane_stride = 0;
  int32_t planes = 1;

  const uint8_t* plane(int32_t p) const { return bits + static_cast<size_t>(p) * plane_stride; }
};

void PlanesToPixels(const PlanarRow& row, size_t width, uint8_t* pixels);

// 64 rows of 64 pixels, each word holding eight bytes of a row as they lie in memory.
using BitTile = std::array<uint64_t, 64>;

// Exchanges rows and columns.
void TransposeTile(BitTile& tile);

}  // namespace kvx
