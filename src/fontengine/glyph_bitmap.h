// The pixels of a glyph, or of a part of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "runtime/bytes.h"
#include "runtime/geometry.h"

namespace kvx {

// One bit a pixel, the leftmost in the high bit; a 0 bit is ink.
class GlyphBitmap {
 public:
  static constexpr uint8_t kPaper = 0xFF;
  // Paper that follows the last row, so that a word can be loaded from any byte of any row.
  static constexpr size_t kSlackBytes = 8;

  GlyphBitmap() = default;
  // All paper. The frame is in pixels from the pen; its width is raised to whole bytes.
  explicit GlyphBitmap(const Rect& frame);

  const Rect& frame() const { return frame_; }
  int32_t row_bytes() const { return frame_.width / 8; }
  int32_t rows() const { return frame_.height; }
  Bytes bits() const { return Bytes(bits_).first(Offset(rows())); }

  // Rows and columns count from the frame's corner.
  Bytes Row(int32_t row) const { return Bytes(bits_).subspan(Offset(row), Offset(1)); }
  std::span<uint8_t> Row(int32_t row) { return std::span(bits_).subspan(Offset(row), Offset(1)); }

  // Inks the columns [begin, end) of a row, as far as they lie in the bitmap.
  void InkSpan(int64_t row, int64_t begin, int64_t end);
  void MoveTo(Point corner) { frame_ = {corner.x, corner.y, frame_.width, frame_.height}; }

 private:
  size_t Offset(int32_t row) const { return static_cast<size_t>(row) * static_cast<size_t>(row_bytes()); }

  Rect frame_;
  ByteVector bits_;
};

struct RenderedGlyph {
  std::optional<GlyphBitmap> bitmap;  // nothing for a damaged glyph
  uint64_t work = 0;                  // what it took, in the units of ChargeWork
};

}  // namespace kvx
