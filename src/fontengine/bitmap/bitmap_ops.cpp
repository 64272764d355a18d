#include "fontengine/bitmap/bitmap_ops.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "fontengine/matrix.h"

namespace kvx {
namespace {

constexpr auto kBitReversalTable = [] {
  std::array<uint8_t, 256> table{};
  for (size_t byte = 1; byte < table.size(); ++byte) {
    table[byte] = static_cast<uint8_t>(table[byte / 2] >> 1 | (byte & 1) << 7);
  }
  return table;
}();

void AddInk(Bytes source, std::span<uint8_t> row) {
  std::ranges::transform(row, source, row.begin(), std::bit_and<uint8_t>());
}

// Paper comes in from the left.
void ShiftRight(std::span<uint8_t> row, int64_t pixels) {
  const auto byte_at = [&](int64_t index) { return index < 0 ? GlyphBitmap::kPaper : row[static_cast<size_t>(index)]; };
  for (int64_t index = std::ssize(row) - 1; index >= 0; --index) {
    const int64_t source = index - pixels / 8;
    row[static_cast<size_t>(index)] = static_cast<uint8_t>((byte_at(source - 1) << 8 | byte_at(source)) >> pixels % 8);
  }
}

// Where a Bresenham walk that covers `distance` in `steps` stands after `step` of them.
int32_t StepperPosition(int64_t distance, int64_t steps, int64_t step) {
  return Saturate(std::max<int64_t>(steps / 2 + step * distance - (steps > 1 ? 1 : 0), 0) / steps);
}

// The source columns that fall to one column: the first, and on a coarser device those up to the next one's.
struct SourceColumns {
  int32_t first = 0;
  int32_t last = 0;
};

// All the ink of its source columns goes to a column, so that no stem becomes thinner than a pixel.
void ScaleRow(Bytes source, std::span<const SourceColumns> source_columns, std::span<uint8_t> row) {
  const auto ink_at = [&](auto from) { return ~source[static_cast<size_t>(from) / 8] >> (7 - from % 8) & 1; };
  for (size_t column = 0; column < source_columns.size(); ++column) {
    int ink = 0;
    for (int32_t from = source_columns[column].first; from <= source_columns[column].last && ink == 0; ++from) {
      ink = ink_at(from);
    }
    row[column / 8] ^= static_cast<uint8_t>(ink << (7 - column % 8));
  }
}

// All the ink of the source rows that fall to one row of `rows`.
void MergeRows(const BitmapView& source, int32_t rows, int32_t row, ByteVector& merged) {
  const int32_t last_row = source.size.height - 1;
  const auto reached = [&](int32_t step) { return StepperPosition(last_row, std::max(rows - 1, 1), step); };
  const int32_t last = row == rows - 1 ? last_row : reached(row);
  const int32_t first = row == 0 ? 0 : std::min(reached(row - 1) + 1, last);

  std::ranges::copy(source.Row(first), merged.begin());
  for (int32_t next = first + 1; next <= last; ++next) AddInk(source.Row(next), merged);
}

// A byte is a row, the first in the high byte.
constexpr uint64_t Transpose8x8(uint64_t block) {
  const auto swap_bits = [&](uint64_t mask, int distance) {
    const uint64_t differing = (block ^ block >> distance) & mask;
    block ^= differing | differing << distance;
  };
  swap_bits(0x00AA00AA00AA00AA, 7);
  swap_bits(0x0000CCCC0000CCCC, 14);
  swap_bits(0x00000000F0F0F0F0, 28);
  return block;
}

// The columns that pad the rows to whole bytes are not the glyph's, and do not become rows.
GlyphBitmap Transposed(const GlyphBitmap& bitmap, int32_t width) {
  const Rect& frame = bitmap.frame();
  GlyphBitmap result({frame.y, frame.x, frame.height, width});
  for (int32_t top = 0; top < frame.height; top += 8) {
    for (int32_t left = 0; left < width; left += 8) {
      uint64_t block = 0;
      for (int32_t row = top; row < top + 8; ++row) {
        block = block << 8 | (row < frame.height ? bitmap.Row(row)[left / 8] : GlyphBitmap::kPaper);
      }
      block = Transpose8x8(block);
      for (int32_t row = left + 7; row >= left; --row, block >>= 8) {
        if (row < width) result.Row(row)[top / 8] = static_cast<uint8_t>(block);
      }
    }
  }
  return result;
}

void MirrorLeftRight(GlyphBitmap& bitmap) {
  for (int32_t row = 0; row < bitmap.rows(); ++row) {
    std::ranges::reverse(bitmap.Row(row));
    for (uint8_t& byte : bitmap.Row(row)) byte = kBitReversalTable[byte];
  }
  bitmap.MoveTo({Saturate(-bitmap.frame().right()), bitmap.frame().y});
}

void MirrorTopBottom(GlyphBitmap& bitmap) {
  for (int32_t row = 0; row < bitmap.rows() / 2; ++row) {
    std::ranges::swap_ranges(bitmap.Row(row), bitmap.Row(bitmap.rows() - 1 - row));
  }
  bitmap.MoveTo({bitmap.frame().x, Saturate(-bitmap.frame().bottom())});
}

}  // namespace

GlyphBitmap CopyBitmap(const BitmapView& source, const Rect& frame) {
  GlyphBitmap bitmap(frame);
  const int32_t width = source.size.width;
  for (int32_t row = 0; row < source.size.height; ++row) {
    std::ranges::copy(source.Row(row).first(CeilDiv(width, 8)), bitmap.Row(row).begin());
    if (width % 8 != 0) bitmap.Row(row)[width / 8] |= GlyphBitmap::kPaper >> width % 8;
  }
  return bitmap;
}

void SlantBitmap(GlyphBitmap& bitmap, uint16_t slant) {
  for (int32_t row = 0; row < bitmap.rows(); ++row) {
    ShiftRight(bitmap.Row(row), RoundFixed(Fixed{slant} * (bitmap.rows() - 1 - row)));
  }
}

// Each pass doubles the stroke that the passes before it have left.
void EmboldenBitmap(GlyphBitmap& bitmap, Size smear) {
  ByteVector shifted(static_cast<size_t>(bitmap.row_bytes()));
  for (int32_t stroke = 1; stroke <= smear.width; stroke *= 2) {
    for (int32_t row = 0; row < bitmap.rows(); ++row) {
      std::ranges::copy(bitmap.Row(row), shifted.begin());
      ShiftRight(shifted, std::min(stroke, smear.width + 1 - stroke));
      AddInk(shifted, bitmap.Row(row));
    }
  }
  for (int32_t stroke = 1; stroke <= smear.height; stroke *= 2) {
    const int32_t shift = std::min(stroke, smear.height + 1 - stroke);
    for (int32_t row = bitmap.rows() - 1; row >= shift; --row) AddInk(bitmap.Row(row - shift), bitmap.Row(row));
  }
}

GlyphBitmap ScaleBitmap(const BitmapView& source, const Rect& frame, const Rect& window) {
  GlyphBitmap bitmap(window);
  if (window.empty()) return bitmap;

  const auto column_at = [&](int64_t x) {
    return std::min(StepperPosition(source.size.width, frame.width, x - frame.x), source.size.width - 1);
  };
  std::vector<SourceColumns> source_columns;
  source_columns.reserve(static_cast<size_t>(window.width));
  for (int64_t x = window.x; x < window.right(); ++x) {
    const int32_t first = column_at(x);
    const int32_t next = x + 1 < frame.right() ? column_at(x + 1) : source.size.width;
    source_columns.push_back({first, std::max(first, next - 1)});
  }

  ByteVector merged(source.row_bytes);
  ByteVector previous(source.row_bytes);
  for (int32_t row = 0; row < window.height; ++row) {
    MergeRows(source, frame.height, window.y - frame.y + row, merged);
    if (row > 0 && merged == previous) {
      std::ranges::copy(bitmap.Row(row - 1), bitmap.Row(row).begin());
    } else {
      ScaleRow(merged, source_columns, bitmap.Row(row));
      merged.swap(previous);
    }
  }
  return bitmap;
}

Rect TurnFrame(Rect frame, int32_t turns) {
  for (; turns > 0; --turns) frame = {Saturate(-frame.bottom()), frame.x, frame.height, frame.width};
  return frame;
}

GlyphBitmap TurnBitmap(GlyphBitmap bitmap, int32_t width, int32_t turns) {
  if (IsSideways(turns)) bitmap = Transposed(bitmap, width);
  if (turns == 1 || turns == 2) MirrorLeftRight(bitmap);
  if (turns == 2 || turns == 3) MirrorTopBottom(bitmap);
  return bitmap;
}

}  // namespace kvx
