/*
 * Transposes rows of packed pixels into bit planes and gives each out as a PlaneRow. Both ways of
 * splitting share planes_, so the next row overwrites the planes of the last.
 */
#include "render/raster/row_splitter.h"

#include <algorithm>

#include "render/blit/bit_rows.h"
#include "render/blit/transpose.h"

namespace kvx {

void RowSplitter::SplitIndices(Bytes row, size_t pixels, std::span<PlaneRow> planes) {
  const size_t bits = planes.size();
  if (bits < 8) {
    // The bits above an index are left in its byte, where they fall into planes that are not asked for.
    Grow(indices_, pixels);
    // At 2 bits, pixel 5 starts at bit 10: it is in byte 1, shifted down by 8 - 2 - 2 = 4.
    for (size_t x = 0; x < pixels; ++x)
      indices_[x] = static_cast<uint8_t>(row[x * bits / 8] >> (8 - bits - x * bits % 8));
    row = indices_;
  }
  Transpose(row.data(), pixels, static_cast<int32_t>(bits));
  for (size_t p = 0; p < bits; ++p) planes[p] = PlaneRow::Trimmed(Plane(p), 0);
}

void RowSplitter::SplitPrimaries(Bytes row, size_t pixels, std::optional<uint8_t> fill, std::span<PlaneRow> planes) {
  // Without pixels the planes have no last byte for the code below to look at.
  if (pixels == 0) {
    std::ranges::fill(planes, PlaneRow{.fill = fill.value_or(0)});
    return;
  }
  Transpose(row.data(), pixels, kMaxPlanes);
  const size_t bits = planes.size() / kPrimaries;
  const auto last_x = static_cast<int32_t>(pixels - 1);
  for (size_t p = 0; p < planes.size(); ++p) {
    // With 2 of a primary's 8 bits kept, p from 0 to 5 takes planes 6, 7, 14, 15, 22 and 23.
    const std::span<uint8_t> plane = Plane((p / bits + 1) * kPrimaryBits - bits + p % bits);
    const uint8_t plane_fill = fill.value_or(plane.back() & MaskFrom(last_x) ? 0xFF : 0);
    // The bits after the last pixel take the fill: with 10 pixels, the last six of the second
    // byte.
    plane.back() |= plane_fill & ~MaskThrough(last_x);
    planes[p] = PlaneRow::Trimmed(plane, plane_fill);
  }
}

void RowSplitter::Transpose(const uint8_t* pixels, size_t count, int32_t planes) {
  plane_bytes_ = BytesOfBits(count);
  Grow(planes_, plane_bytes_ * static_cast<size_t>(planes));
  PixelsToPlanes(pixels, count, planes_.data(), plane_bytes_, planes);
}

}  // namespace kvx
