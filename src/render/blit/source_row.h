// One row of a blit's source, shifted onto the band's bytes and translated into the band's planes.
#pragma once

#include <array>
#include <cstdint>

#include "render/blit/blitter.h"
#include "render/blit/transpose.h"
#include "runtime/bytes.h"

namespace kvx {

// Where a row starts in a bitmap: the pixel that falls on the top bit of the first band byte. x may be negative.
struct SourcePosition {
  int64_t x = 0;
  int32_t row = 0;
};

class SourceRow {
 public:
  // For the rows that follow; with `pixel_bytes`, each row is also given as whole pixels of that size.
  void Resize(size_t bytes, int32_t planes, size_t pixel_bytes);

  void LoadBlack();
  // One plane of black and white.
  void LoadStencil(const Bitmap& bitmap, SourcePosition at, bool ink_bit);
  // In the colours of its palette on this page.
  void LoadColours(const Bitmap& bitmap, SourcePosition at);
  // A row of whole pixels of the band's size; gives no planes.
  void LoadPixels(const Bitmap& bitmap, SourcePosition at);

  size_t size() const { return size_; }
  // 1 where the pixel's bit in that plane is not white's.
  const uint8_t* dark(int32_t plane) const { return dark_[static_cast<size_t>(plane)]; }
  // 1 where the pixel is not white.
  const uint8_t* marked() const { return bits_.data(); }
  // The bits of dark(), as whole pixels.
  const uint8_t* dark_pixels() const { return dark_pixels_at_; }

 private:
  std::span<uint8_t> Marked() { return std::span(bits_).first(size_); }
  std::span<uint8_t> Plane(int32_t plane) {
    return std::span(bits_).subspan(static_cast<size_t>(plane + 1) * size_, size_);
  }

  void MakePixels();
  void LoadDirectColours(const Bitmap& bitmap, SourcePosition at);
  void ColourBitmapToPlanes(const Bitmap& bitmap, SourcePosition at);

  size_t size_ = 0;
  int32_t planes_ = 0;
  size_t pixel_bytes_ = 0;
  std::array<const uint8_t*, kMaxPlanes> dark_{};
  ByteVector bits_;  // the marks, then room for every plane
  ByteVector entries_;
  ByteVector pixels_;
  ByteVector dark_pixels_;
  const uint8_t* dark_pixels_at_ = nullptr;  // dark_pixels_, or a bitmap's row that holds them all
  ByteVector zeros_;
};

}  // namespace kvx
