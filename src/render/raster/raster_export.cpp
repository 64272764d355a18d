/*
 * Copies an image's stored pixels, without its scaling, into a bitmap. Export checks and clears
 * the buffer and walks the image row by row: PixelReader gathers the planes into one value a
 * pixel, Turned finds where it goes, and the caller's `put` writes it. The public exports differ
 * only in how many bits a pixel takes and in what `put` makes of its value.
 */
#include "render/raster/raster_export.h"

#include <algorithm>
#include <vector>

#include "render/blit/bit_rows.h"
#include "render/colour/page_palette.h"

namespace kvx {
namespace {

// The value of every pixel of one stored row, bit p from plane p.
class PixelReader {
 public:
  explicit PixelReader(const RasterImage& image)
      : image_(image),
        width_(static_cast<size_t>(image.format().width)),
        row_bytes_(BytesOfBits(width_)),
        bits_(row_bytes_ * static_cast<size_t>(image.format().planes)),
        values_(width_) {}

  // The span points at a buffer that the next call overwrites, so a row must be used before the
  // next is asked for. The last run serves as the hint, which makes reading in order cheap.
  std::span<const uint32_t> Row(int32_t y) {
    run_ = image_.RunIndexOfRow(y, run_);
    const PlaneRow* const planes = image_.run(run_).planes;
    std::ranges::fill(values_, 0u);
    for (size_t p = 0; p < static_cast<size_t>(image_.format().planes); ++p) {
      const std::span<uint8_t> plane = std::span(bits_).subspan(p * row_bytes_, row_bytes_);
      planes[p].Read(0, plane);
      // The leftmost pixel is the top bit of its byte: pixel 10 is bit 5 of byte 1.
      for (size_t x = 0; x < width_; ++x) values_[x] |= static_cast<uint32_t>(plane[x / 8] >> (7 - x % 8) & 1) << p;
    }
    return values_;
  }

 private:
  const RasterImage& image_;
  // The constructor computes each of the next members from those before, so their order of
  // declaration matters.
  size_t width_;
  size_t row_bytes_;
  ByteVector bits_;
  std::vector<uint32_t> values_;
  size_t run_ = 0;
};

// Where the pixel at `column` of `row` lies in the turned image, counted from its top left.
Point Turned(int32_t turns, Size stored, int32_t column, int32_t row) {
  // In an image 4 wide and 2 high, one turn takes column 3 of row 1 to {1, 0}: the last column
  // becomes the top row.
  switch (turns) {
    case 1: return {row, stored.width - 1 - column};
    case 2: return {stored.width - 1 - column, stored.height - 1 - row};
    case 3: return {stored.height - 1 - row, column};
    default: return {column, row};
  }
}

// ORs the low `bits` of `value` into the row from `first_bit` on, its top bit first.
void PutBits(uint8_t* row, size_t first_bit, uint32_t value, size_t bits) {
  // Writing the value 6 in three bits from bit 3 on sets bits 3 and 4 of the row, which is 0x18 in
  // its first byte. Clear bits are not written, so the row must be zero beforehand.
  for (size_t i = 0; i < bits; ++i) {
    const size_t bit = first_bit + i;
    if ((value >> (bits - 1 - i) & 1) != 0) row[bit / 8] |= static_cast<uint8_t>(0x80 >> bit % 8);
  }
}

// As the page draws it: a direct colour in the page's cube, an indexed one by its output index.
ColourKey PixelColour(ImagePaletteId palette, uint32_t value) {
  if (IsDirectColour(palette)) {
    // The index is read in the image's own depth. Subtractive values count ink, so they are
    // complemented to get the light that a key holds.
    ColourKey key = KeyOfCubeIndex(value, DirectColourBits(palette));
    if (IsSubtractive(palette)) key ^= kWhite;
    const int32_t cube_bits = PageCubeBits();
    // Going through the page's cube and back drops the steps that the page cannot show.
    return cube_bits > 0 ? KeyOfCubeIndex(CubeIndexOfKey(key, cube_bits), cube_bits) : key;
  }
  const std::span<const uint32_t> indices = GetImageColours(palette).output_indices;
  // A value without an entry in the palette comes out black.
  return value < indices.size() ? OutputIndexToColourKey(indices[value]) : kBlack;
}

// `put` writes a pixel's value at a pixel position of a row.
template <typename Put>
bool Export(const RasterImage& image, int32_t direction, std::span<uint8_t> out, size_t stride, size_t pixel_bits,
            Put put) {
  const Size size = ExportedRasterSize(image, direction);
  const auto width = static_cast<size_t>(size.width);
  const auto height = static_cast<size_t>(size.height);
  if (width == 0 || height == 0) return true;
  // A row of at least one bit never fits a stride of 0, so the first test also guards the division
  // in the second. Dividing rather than multiplying keeps a huge height from overflowing.
  if (BytesOfBits(width * pixel_bits) > stride || height > out.size() / stride) return false;

  // PutBits only sets bits, and the padding has to be zero. Bytes of `out` beyond the last row
  // stay untouched.
  std::ranges::fill(out.first(stride * height), uint8_t{0});
  const Size stored{image.format().width, image.height()};
  const int32_t turns = QuarterTurns(direction);
  PixelReader reader(image);
  for (int32_t y = 0; y < stored.height; ++y) {
    const std::span<const uint32_t> values = reader.Row(y);
    for (int32_t x = 0; x < stored.width; ++x) {
      const Point at = Turned(turns, stored, x, y);
      // Rows are mirrored here, so the turned image's top row lands in the last row of the buffer.
      put(&out[(height - 1 - static_cast<size_t>(at.y)) * stride], static_cast<size_t>(at.x), values[x]);
    }
  }
  return true;
}

}  // namespace

// Export takes its size from here too, so a host that sizes its buffer by this gets what is
// written.
Size ExportedRasterSize(const RasterImage& image, int32_t direction) {
  const Size stored{image.format().width, image.height()};
  return IsSideways(direction) ? Size{stored.height, stored.width} : stored;
}

bool ExportRasterPixels(const RasterImage& image, int32_t direction, std::span<uint8_t> out, size_t stride) {
  const auto bits = static_cast<size_t>(image.format().planes);
  return Export(image, direction, out, stride, bits,
                [bits](uint8_t* row, size_t x, uint32_t value) { PutBits(row, x * bits, value, bits); });
}

bool ExportRasterRgb(const RasterImage& image, int32_t direction, std::span<uint8_t> out, size_t stride) {
  const ImagePaletteId palette = image.format().palette;
  return Export(image, direction, out, stride, 3 * kPrimaryBits, [palette](uint8_t* row, size_t x, uint32_t value) {
    const ColourKey key = PixelColour(palette, value);
    row[3 * x] = static_cast<uint8_t>(Blue(key));
    row[3 * x + 1] = static_cast<uint8_t>(Green(key));
    row[3 * x + 2] = static_cast<uint8_t>(Red(key));
  });
}

bool ExportRasterRgb3(const RasterImage& image, int32_t direction, std::span<uint8_t> out, size_t stride) {
  const ImagePaletteId palette = image.format().palette;
  return Export(image, direction, out, stride, kPrimaries, [palette](uint8_t* row, size_t x, uint32_t value) {
    // The top bit of each primary.
    const uint32_t corner = CubeIndexOfKey(PixelColour(palette, value), 1);
    // Pixels do not align with bytes: pixel 2 takes bits 6 to 8 and so reaches into the second
    // byte.
    PutBits(row, x * kPrimaries, corner, kPrimaries);
  });
}

void ReverseRasterRows(std::span<uint8_t> rows, size_t stride) {
  if (stride == 0) return;
  // `bottom` is one past the last row still to be swapped. Of five rows, 0 changes with 4 and 1
  // with 3, then the loop stops and row 2 stays in place.
  for (size_t top = 0, bottom = rows.size() / stride; top + 1 < bottom; ++top, --bottom) {
    std::swap_ranges(&rows[top * stride], &rows[(top + 1) * stride], &rows[(bottom - 1) * stride]);
  }
}

}  // namespace kvx
