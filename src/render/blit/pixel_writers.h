// The inner loops of the blitter for a band of whole pixels, where each pixel's output index lies in its own bytes.
//
// Every operation of the blitter is bitwise across planes, so a pixel's bytes are changed as the planes would be: a
// bit of each plane's change at the place of that plane's bit. The bytes of a pixel hold its index most significant
// first, which makes a pixel of a pure 24-bit cube the host's blue, green and red.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "render/blit/bit_rows.h"
#include "render/blit/plane_op.h"
#include "runtime/geometry.h"

namespace kvx {

// 1, 2 or 3 bytes a pixel repeat in 24 bytes, a whole number of words.
inline constexpr size_t kPixelPeriod = 24;

// The same bits in every pixel of a row, for a period and one word more.
class PixelBits {
 public:
  constexpr PixelBits() = default;
  constexpr PixelBits(uint32_t bits, size_t pixel_bytes) {
    for (size_t at = 0; at < bytes_.size(); ++at) {
      bytes_[at] = static_cast<uint8_t>(bits >> 8 * (pixel_bytes - 1 - at % pixel_bytes));
    }
  }

  // The bits under a lane whose bytes start `phase` bytes into a period.
  template <typename Lane>
  uint64_t At(Lane, size_t phase) const {
    return Lane{phase}.Load(bytes_.data());
  }

  bool operator==(const PixelBits&) const = default;

 private:
  std::array<uint8_t, kPixelPeriod + kWordBytes> bytes_{};
};

// A BitChange with a bit for every plane.
struct PixelChange {
  PixelBits always;
  PixelBits where_set;
};

struct PixelOp {
  PixelChange white_source;
  PixelChange dark_source;
};

inline PixelOp PixelOpOf(const PlaneOps& ops, uint32_t dark_texture, uint32_t white, int32_t planes,
                         size_t pixel_bytes) {
  std::array<uint32_t, 4> bits{};
  for (int32_t p = 0; p < planes; ++p) {
    const PlaneOp& op = ops.For(p, dark_texture, white);
    const std::array<uint64_t, 4> changes = {op.white_source.always, op.white_source.where_set, op.dark_source.always,
                                             op.dark_source.where_set};
    for (size_t i = 0; i < bits.size(); ++i) bits[i] |= static_cast<uint32_t>(changes[i] & 1) << p;
  }
  return {{{bits[0], pixel_bytes}, {bits[1], pixel_bytes}}, {{bits[2], pixel_bytes}, {bits[3], pixel_bytes}}};
}

// Calls `step` with a Lane and its phase in the period for every word of `size` bytes, then for every byte left.
template <typename Step>
inline void ForEachPixelLane(size_t size, Step step) {
  size_t at = 0;
  for (; at + kPixelPeriod <= size; at += kPixelPeriod) {
    for (size_t phase = 0; phase < kPixelPeriod; phase += kWordBytes) step(Lane<uint64_t>{at + phase}, phase);
  }
  for (; at < size; ++at) step(Lane<uint8_t>{at}, at % kPixelPeriod);
}

// A row of a band of whole pixels.
struct PixelRows {
  uint8_t* bits = nullptr;
  size_t row_bytes = 0;
  size_t pixel_bytes = 1;

  uint8_t* At(int32_t x, int32_t y) const {
    return bits + static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x) * pixel_bytes;
  }
};

inline void FillPixelArea(const PixelRows& band, const Rect& area, const PixelChange& change) {
  const size_t size = static_cast<size_t>(area.width) * band.pixel_bytes;
  for (int32_t y = area.y; y < area.y + area.height; ++y) {
    uint8_t* const row = band.At(area.x, y);
    ForEachPixelLane(size, [&](auto lane, size_t phase) {
      const uint64_t bits = lane.Load(row);
      lane.Store(row, bits ^ change.always.At(lane, phase) ^ (bits & change.where_set.At(lane, phase)));
    });
  }
}

// Applies `op` to the pixels of `mask`; `dark_source` lies under it byte for byte. All three start at a pixel.
inline void CombinePixelRow(uint8_t* row, const uint8_t* dark_source, const uint8_t* mask, size_t size,
                            const PixelOp& op) {
  ForEachPixelLane(size, [&](auto lane, size_t phase) {
    const uint64_t bits = lane.Load(row);
    const uint64_t dark = lane.Load(dark_source);
    const uint64_t if_dark = op.dark_source.always.At(lane, phase) ^ (bits & op.dark_source.where_set.At(lane, phase));
    const uint64_t if_white =
        op.white_source.always.At(lane, phase) ^ (bits & op.white_source.where_set.At(lane, phase));
    lane.Store(row, bits ^ (((if_dark & dark) | (if_white & ~dark)) & lane.Load(mask)));
  });
}

// Every bit of `mask` becomes `pixel_bytes` bytes of its value.
void ExpandToPixels(Bytes mask, size_t pixel_bytes, uint8_t* pixels);

// Gives `width` pixels of these planes, each of `pixel_bytes`; the bits for which there is no plane come from `zeros`.
void PlanesToWholePixels(std::span<const uint8_t* const> planes, const uint8_t* zeros, size_t width, size_t pixel_bytes,
                         uint8_t* pixels);

// The same where the mask covers every pixel and the result does not depend on the destination, as in a copy.
inline void ReplacePixelRow(uint8_t* row, const uint8_t* dark_source, size_t size, const PixelOp& op) {
  ForEachPixelLane(size, [&](auto lane, size_t phase) {
    const uint64_t dark = lane.Load(dark_source);
    lane.Store(row, (op.dark_source.always.At(lane, phase) & dark) | (op.white_source.always.At(lane, phase) & ~dark));
  });
}

}  // namespace kvx
