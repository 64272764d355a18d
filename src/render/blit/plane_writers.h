// The inner loops of the blitter, each writing to one plane. Areas are clipped and count rows from the plane's first.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "render/blit/bit_rows.h"
#include "render/blit/plane_op.h"
#include "runtime/geometry.h"

namespace kvx {

struct BandPlane {
  uint8_t* bits = nullptr;
  size_t row_bytes = 0;

  uint8_t* ByteAt(int32_t x, int32_t y) const { return bits + static_cast<size_t>(y) * row_bytes + x / 8u; }
};

// Whether a word that starts at the byte of column `x` lies inside the row.
constexpr bool HasWordAt(int32_t x, size_t row_bytes) { return x / 8u + kWordBytes <= row_bytes; }

// `width` pixels, at least one, from the column `x` of a word's first byte on; the leftmost pixel is the top bit.
constexpr uint64_t SpanMask(int32_t x, int32_t width) { return kAllOnes << (kWordBits - width) >> (x & 7); }

// For an area that lies within one word of each row.
inline void FillNarrowArea(const BandPlane& plane, const Rect& area, BitChange change) {
  const uint64_t mask = SwapBytes(SpanMask(area.x, area.width));
  for (int32_t y = area.y; y < area.y + area.height; ++y) {
    uint8_t* const word = plane.ByteAt(area.x, y);
    StoreWord(word, change.Apply(LoadWord(word), mask));
  }
}

// Changes whole bytes, then puts back the bits beside the area.
inline void FillWideArea(const BandPlane& plane, const Rect& area, BitChange change) {
  const int32_t last_x = area.x + area.width - 1;
  const auto last = static_cast<size_t>(last_x / 8 - area.x / 8);
  const auto restore = [](uint8_t& byte, uint8_t old, uint8_t changed) { byte = (byte & changed) | (old & ~changed); };
  for (int32_t y = area.y; y < area.y + area.height; ++y) {
    uint8_t* const row = plane.ByteAt(area.x, y);
    const uint8_t old_first = row[0];
    const uint8_t old_last = row[last];
    if (change.where_set != 0) {
      std::memset(row, static_cast<uint8_t>(change.always), last + 1);
    } else {
      ForEachLane(last + 1, [=](auto lane) { lane.Store(row, lane.Load(row) ^ change.always); });
    }
    restore(row[0], old_first, MaskFrom(area.x));
    restore(row[last], old_last, MaskThrough(last_x));
  }
}

inline void FillArea(BandPlane plane, Rect area, BitChange change) {
  if ((area.x & 7) + area.width <= kWordBits && HasWordAt(area.x, plane.row_bytes)) {
    FillNarrowArea(plane, area, change);
  } else {
    FillWideArea(plane, area, change);
  }
}

// Changes the area where a glyph has ink (0), a column of words at a time. `glyph` is the row at the area's top and
// `glyph_x` the column at its left. Both the glyph and the plane must have a whole word at every column of the area.
inline void StampGlyph(BandPlane plane, Rect area, const uint8_t* glyph, size_t glyph_row_bytes, int32_t glyph_x,
                       BitChange change) {
  while (area.width > 0) {
    const int32_t width = std::min(area.width, kWordBits - std::max(area.x & 7, glyph_x & 7));
    const uint64_t mask = SpanMask(area.x, width);
    const int32_t shift = (area.x & 7) - (glyph_x & 7);
    const uint8_t* const from = glyph + glyph_x / 8;
    uint8_t* const to = plane.ByteAt(area.x, area.y);
    for (size_t y = 0; y < static_cast<size_t>(area.height); ++y) {
      const uint64_t ink = ~std::rotr(SwapBytes(LoadWord(from + y * glyph_row_bytes)), shift) & mask;
      uint8_t* const word = to + y * plane.row_bytes;
      StoreWord(word, change.Apply(LoadWord(word), SwapBytes(ink)));
    }
    area.x += width;
    area.width -= width;
    glyph_x += width;
  }
}

// Applies `op` to the bits of `mask`; `dark_source` lies under it byte for byte.
inline void CombineRow(uint8_t* row, const uint8_t* dark_source, Bytes mask, PlaneOp op) {
  ForEachLane(mask.size(), [=](auto lane) {
    const uint64_t bits = lane.Load(row);
    const uint64_t dark = lane.Load(dark_source);
    const uint64_t inverted = (op.dark_source.Of(bits) & dark) | (op.white_source.Of(bits) & ~dark);
    lane.Store(row, bits ^ (inverted & lane.Load(mask.data())));
  });
}

}  // namespace kvx
