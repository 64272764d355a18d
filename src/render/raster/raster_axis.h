// How the device's pixels along one axis map to an image's columns or rows.
#pragma once

#include <algorithm>
#include <cstdint>

#include "runtime/fixed_point.h"

namespace kvx {

// begin <= i < end.
struct PixelRange {
  int32_t begin = 0;
  int32_t end = 0;

  constexpr int32_t size() const { return end - begin; }
  friend bool operator==(const PixelRange&, const PixelRange&) = default;
};

struct RasterAxis {
  int32_t source_size = 0;
  int32_t stored_size = 0;  // the first source pixels, which were sent and kept
  int32_t device_size = 0;
  // Source pixels to a device pixel.
  int32_t numerator = 1;
  int32_t denominator = 1;
  bool reversed = false;
  // When shrinking: whether a source pixel goes where it starts rather than where it ends, and whether a device pixel
  // takes all its source pixels rather than the first.
  bool by_start = false;
  bool merges = false;

  constexpr bool shrinks() const { return numerator > denominator; }

  // The source pixels of a device pixel, counted in the device's direction.
  constexpr PixelRange Along(int32_t device) const {
    const int32_t begin = std::min(FirstAlong(device), source_size - 1);
    return {begin, shrinks() && merges ? std::min(FirstAlong(device + 1), source_size) : begin + 1};
  }

  // The same as the image counts them, cut to those that are stored.
  constexpr PixelRange Source(int32_t device) const {
    const PixelRange along = Along(device);
    const PixelRange range = reversed ? PixelRange{source_size - along.end, source_size - along.begin} : along;
    return {std::min(range.begin, stored_size), std::min(range.end, stored_size)};
  }

  // The device pixels that show stored pixels: those at the end where the image starts.
  constexpr PixelRange Covered() const {
    if (stored_size >= source_size) return {0, device_size};
    PixelRange open{0, device_size};
    while (open.size() > 0) {
      const int32_t middle = open.begin + open.size() / 2;
      if ((Source(middle).size() > 0) == reversed) {
        open.end = middle;
      } else {
        open.begin = middle + 1;
      }
    }
    return reversed ? PixelRange{open.begin, device_size} : PixelRange{0, open.begin};
  }

  friend bool operator==(const RasterAxis&, const RasterAxis&) = default;

 private:
  constexpr int32_t FirstAlong(int32_t device) const {
    const int64_t scaled = int64_t{device} * numerator;
    return Saturate(shrinks() && by_start ? CeilDiv(scaled, denominator) : scaled / denominator);
  }
};

}  // namespace kvx
