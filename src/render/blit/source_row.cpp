/*
 * Turns one row of a bitmap into what the combining loops read: for each plane the bits that
 * differ from white, a row marking the pixels where some plane does, and, for a band of whole
 * pixels, the same differences as pixels. Resize must come first, since the loads take their sizes
 * and buffers from it. Most loads fill planes and then derive the pixels through MakePixels;
 * LoadPixels takes ready pixels and leaves no planes.
 */
#include "render/blit/source_row.h"

#include <algorithm>
#include <cstring>

#include "render/blit/bit_rows.h"
#include "render/blit/pixel_writers.h"
#include "render/colour/page_palette.h"

namespace kvx {
namespace {

void CopyPlane(const Bitmap& bitmap, int32_t plane, SourcePosition at, bool invert, std::span<uint8_t> out) {
  const auto row_bytes = static_cast<size_t>(bitmap.row_bytes);
  const size_t row = static_cast<size_t>(at.row) * static_cast<size_t>(bitmap.planes) + static_cast<size_t>(plane);
  CopyBits({bitmap.bits + row * row_bytes, row_bytes}, at.x, invert ? 0xFF : 0, out);
}

}  // namespace

void SourceRow::Resize(size_t bytes, int32_t planes, size_t pixel_bytes) {
  size_ = bytes;
  planes_ = planes;
  pixel_bytes_ = pixel_bytes;
  // The row beyond kMaxPlanes leaves room for the marks beside the planes.
  Grow(bits_, (kMaxPlanes + 1) * bytes);
  if (pixel_bytes != 0) {
    Grow(dark_pixels_, bytes * 8 * pixel_bytes);
    Grow(zeros_, bytes);
  }
}

void SourceRow::MakePixels() {
  if (pixel_bytes_ == 0) return;
  dark_pixels_at_ = dark_pixels_.data();
  PlanesToWholePixels(std::span(dark_).first(static_cast<size_t>(planes_)), zeros_.data(), size_ * 8, pixel_bytes_,
                      dark_pixels_.data());
}

void SourceRow::LoadBlack() {
  std::ranges::fill(Marked(), uint8_t{0xFF});
  // Black is dark in every plane, so all planes can share the one row of marks.
  std::fill_n(dark_.begin(), planes_, marked());
  MakePixels();
}

void SourceRow::LoadStencil(const Bitmap& bitmap, SourcePosition at, bool ink_bit) {
  // The row must end up with 1 for ink, so a bitmap whose ink is 0 is inverted.
  CopyPlane(bitmap, 0, at, !ink_bit, Marked());
  std::fill_n(dark_.begin(), planes_, marked());
  MakePixels();
}

void SourceRow::LoadColours(const Bitmap& bitmap, SourcePosition at) {
  if (IsDirectColour(bitmap.palette)) {
    LoadDirectColours(bitmap, at);
  } else {
    ColourBitmapToPlanes(bitmap, at);
  }
  // The marks are gathered by OR, so they must start from 0; a pixel that is white in all planes
  // stays unmarked.
  std::ranges::fill(Marked(), uint8_t{0});
  for (int32_t p = 0; p < planes_; ++p) {
    dark_[static_cast<size_t>(p)] = Plane(p).data();
    OrRow(dark(p), Marked().data(), size_);
  }
  MakePixels();
}

void SourceRow::LoadPixels(const Bitmap& bitmap, SourcePosition at) {
  const auto row_bytes = static_cast<int64_t>(bitmap.row_bytes);
  const auto pixel_bytes = static_cast<int64_t>(pixel_bytes_);
  CopyBits({bitmap.marks, BytesOfBits(static_cast<size_t>(row_bytes / pixel_bytes))}, at.x, 0, Marked());
  // No planes are built here, so a plane pointer left from an earlier load must not survive.
  std::fill_n(dark_.begin(), planes_, nullptr);
  // The pixels of the row from at.x on, and 0 beyond its ends.
  const int64_t size = static_cast<int64_t>(size_) * 8 * pixel_bytes;
  const int64_t first = at.x * pixel_bytes;
  // With 3 bytes a pixel, at.x = -4 and a row of 90 bytes, first is -12, so output bytes 12 to 101
  // come from the bitmap and the rest are 0.
  const int64_t begin = std::clamp<int64_t>(-first, 0, size);
  const int64_t end = std::clamp<int64_t>(row_bytes - first, begin, size);
  if (begin == 0 && end == size) {
    // The bitmap's own bytes are used without a copy, so they must last as long as this row is
    // read.
    dark_pixels_at_ = bitmap.bits + first;
    return;
  }
  uint8_t* const out = dark_pixels_.data();
  dark_pixels_at_ = out;
  std::fill(out, out + begin, uint8_t{0});
  std::copy(bitmap.bits + (first + begin), bitmap.bits + (first + end), out + begin);
  std::fill(out + end, out + size, uint8_t{0});
}

// The top bits of each primary are the cube's; a finer cube repeats the image's lowest bit. The planes above the cube
// only say that an index lies in it, as white does.
void SourceRow::LoadDirectColours(const Bitmap& bitmap, SourcePosition at) {
  const int32_t image_bits = DirectColourBits(bitmap.palette);
  const int32_t cube_bits = PageCubeBits();
  for (int32_t p = 0; p < planes_; ++p) {
    if (p < kPrimaries * cube_bits) {
      // With 8 image bits and 5 cube bits, planes 0 to 4 of a primary take its image bits 3 to 7.
      const int32_t plane = p / cube_bits * image_bits + std::max(p % cube_bits + image_bits - cube_bits, 0);
      CopyPlane(bitmap, plane, at, !IsSubtractive(bitmap.palette), Plane(p));
    } else {
      std::ranges::fill(Plane(p), uint8_t{0});
    }
  }
}

void SourceRow::ColourBitmapToPlanes(const Bitmap& bitmap, SourcePosition at) {
  const size_t width = size_ * 8;
  for (int32_t p = 0; p < bitmap.planes; ++p) CopyPlane(bitmap, p, at, false, Plane(p));
  Grow(entries_, width);
  // The image's planes are read out into entries first, because the output planes below overwrite
  // the same rows.
  PlanesToPixels(PlanarRow{Plane(0).data(), size_, bitmap.planes}, width, entries_.data());

  // Every pixel is stored as four bytes, of which the next overwrites those that it does not need.
  const size_t pixel_bytes = BytesOfBits(static_cast<size_t>(planes_));
  // The last pixel also writes four bytes, hence the extra room at the end.
  Grow(pixels_, width * pixel_bytes + sizeof(uint32_t));
  const std::span<const uint32_t> indices = GetImageColours(bitmap.palette).output_indices;
  const uint32_t white = PageBackgroundIndex();
  uint8_t* pixel = pixels_.data();
  for (const uint8_t entry : std::span(entries_).first(width)) {
    // XOR with white leaves 1 where a plane differs: index 0xF0 on white 0xFF gives 0x0F, and
    // white itself gives 0.
    const uint32_t dark_planes = indices[entry] ^ white;
    std::memcpy(pixel, &dark_planes, sizeof dark_planes);
    pixel += pixel_bytes;
  }
  PixelsToPlanes(pixels_.data(), width, Plane(0).data(), size_, planes_);
}

}  // namespace kvx
