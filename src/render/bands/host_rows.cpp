#include "render/bands/host_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "render/blit/transpose.h"
#include "render/colour/page_palette.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

uint32_t BitsPerPixel(int32_t planes) {
  if (planes == 1) return 1;
  if (planes <= 4) return 4;
  return planes <= 8 ? 8 : 24;
}

// A piece at a time, through a buffer that stays in the cache.
void PackNibbles(PlanarRow row, size_t width, uint8_t background, uint8_t* out) {
  constexpr size_t kPiece = 2048;
  std::array<uint8_t, kPiece + 1> pixels;
  for (size_t x = 0; x < width; x += kPiece, row.bits += kPiece / 8) {
    const size_t count = std::min(kPiece, width - x);
    PlanesToPixels(row, count, pixels.data());
    pixels[count] = background;
    for (size_t i = 0; i < (count + 1) / 2; ++i) {
      out[x / 2 + i] = static_cast<uint8_t>(pixels[2 * i] << 4 | pixels[2 * i + 1]);
    }
  }
}

// The first spare bit comes from the background byte, and the others are 0.
void PadBits(size_t width, uint8_t background_byte, uint8_t* out) {
  const size_t used = width % 8;
  if (used == 0) return;
  uint8_t& last = out[width / 8];
  last = static_cast<uint8_t>((last & ~(0xFF >> used)) | (background_byte & (0x80 >> used)));
}

void FillWithColour(ColourKey colour, size_t width, uint8_t* bgr) {
  const std::array pixel = {Blue(colour), Green(colour), Red(colour)};
  for (size_t x = 0; x < width; ++x) bgr = std::ranges::copy(pixel, bgr).out;
}

void StoreBgr(ColourKey colour, uint8_t* bgr) {
  bgr[0] = Blue(colour);
  bgr[1] = Green(colour);
  bgr[2] = Red(colour);
}

// Each primary of a pure cube has its own bits of the index.
void CubePixelsToBgr(const uint8_t* pixels, size_t width, size_t pixel_bytes, uint8_t* bgr) {
  const int32_t bits = PageCubeBits();
  const uint32_t mask = (1u << bits) - 1;
  std::array<uint8_t, 256> levels;
  for (uint32_t value = 0; value <= mask; ++value) levels[value] = Red(KeyOfCubeIndex(value, bits));
  for (size_t x = 0; x < width; ++x, pixels += pixel_bytes, bgr += kPrimaries) {
    const uint32_t index = PixelIndex(pixels, pixel_bytes);
    bgr[0] = levels[index >> 2 * bits & mask];
    bgr[1] = levels[index >> bits & mask];
    bgr[2] = levels[index & mask];
  }
}

// Neighbours mostly share a colour, which is looked up once.
void IndexedPixelsToBgr(const uint8_t* pixels, size_t width, size_t pixel_bytes, uint8_t* bgr) {
  uint32_t last_index = PixelIndex(pixels, pixel_bytes);
  ColourKey colour = OutputIndexToColourKey(last_index);
  for (size_t x = 0; x < width; ++x, pixels += pixel_bytes, bgr += kPrimaries) {
    const uint32_t index = PixelIndex(pixels, pixel_bytes);
    if (index != last_index) colour = OutputIndexToColourKey(last_index = index);
    StoreBgr(colour, bgr);
  }
}

bool IsCopiedAsItIs(const Band& band, const HostRowFormat& format) {
  return band.in_pixels() && IndexIsHostValue(format);
}

void PackPixels(const Band& band, size_t row, const HostRowFormat& format, uint8_t* out) {
  const uint8_t* const pixels = band.PixelRow(row);
  if (IsCopiedAsItIs(band, format)) {
    std::memcpy(out, pixels, format.data_bytes());
  } else if (!IsPureCube()) {
    IndexedPixelsToBgr(pixels, format.width, band.pixel_bytes, out);
  } else {
    CubePixelsToBgr(pixels, format.width, band.pixel_bytes, out);
  }
}

bool IsFilledWithPixel(Bytes bytes, uint32_t index, size_t pixel_bytes) {
  return PixelIndex(bytes.data(), pixel_bytes) == index &&
         std::memcmp(bytes.data(), bytes.data() + pixel_bytes, bytes.size() - pixel_bytes) == 0;
}

}  // namespace

HostRowFormat PageRowFormat(size_t width, size_t alignment) {
  HostRowFormat format = {.planes = OutputPlaneCount(), .width = width, .background = OutputBackgroundIndex()};
  format.bits_per_pixel = BitsPerPixel(format.planes);
  format.row_bytes = RoundUp(format.data_bytes(), alignment);
  format.background_byte =
      static_cast<uint8_t>(format.bits_per_pixel == 4 ? (format.background & 0x0F) * 0x11 : format.background);
  const uint8_t level = format.background_byte;
  format.has_blank_rows =
      format.bits_per_pixel < 24 || OutputIndexToColourKey(format.background) == MakeColourKey(level, level, level);
  return format;
}

// Bytes that equal their neighbours are all alike, and the C library compares faster than any loop of ours.
bool IsFilledWith(Bytes bytes, uint8_t value) {
  return bytes.front() == value && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0;
}

bool IsBlankRow(const Band& band, size_t row, const HostRowFormat& format) {
  if (!format.has_blank_rows) return false;
  if (!band.drawn[row]) return true;
  if (band.in_pixels())
    return IsFilledWithPixel({band.PixelRow(row), band.pixel_row_bytes}, format.background, band.pixel_bytes);
  for (int32_t plane = 0; plane < format.planes; ++plane) {
    if (!IsFilledWith({band.Row(plane, row), band.row_bytes}, PlaneFill(format.background, plane))) return false;
  }
  return true;
}

// Pixels that are copied as they are cost no more to copy again than to compare.
bool RepeatsRowAbove(const Band& band, size_t row, const HostRowFormat& format) {
  if (row == 0 || !band.drawn[row] || !band.drawn[row - 1] || IsCopiedAsItIs(band, format)) return false;
  if (band.in_pixels()) return std::memcmp(band.PixelRow(row), band.PixelRow(row - 1), band.pixel_row_bytes) == 0;
  for (int32_t plane = 0; plane < format.planes; ++plane) {
    if (std::memcmp(band.Row(plane, row), band.Row(plane, row - 1), band.row_bytes) != 0) return false;
  }
  return true;
}

bool IndexIsHostValue(const HostRowFormat& format) {
  return format.bits_per_pixel == 8 || (format.bits_per_pixel == 24 && IsPureCube() && PageCubeBits() == kPrimaryBits);
}

bool HoldsHostRows(const Band& band, const HostRowFormat& format) {
  return IsCopiedAsItIs(band, format) && band.pixel_row_bytes == format.row_bytes;
}

uint8_t* HostRowInBand(const Band& band, size_t row, const HostRowFormat& format) {
  uint8_t* const out = band.PixelRow(row);
  std::fill(out + format.data_bytes(), out + format.row_bytes, format.background_byte);
  return out;
}

void PackRow(const Band& band, size_t row, const HostRowFormat& format, uint8_t* out) {
  const PlanarRow planar = {band.Row(0, row), band.plane_bytes(), format.planes};
  switch (format.bits_per_pixel) {
    case 1: PadBits(format.width, format.background_byte, out); break;
    case 4: PackNibbles(planar, format.width, format.background_byte & 0x0F, out); break;
    case 8:
      if (band.in_pixels()) {
        PackPixels(band, row, format, out);
      } else {
        PlanesToPixels(planar, format.width, out);
      }
      break;
    default:
      if (band.drawn[row] && band.in_pixels()) {
        PackPixels(band, row, format, out);
      } else if (band.drawn[row]) {
        OutputRowToBgr(planar, format.width, out);
      } else {
        FillWithColour(OutputIndexToColourKey(format.background), format.width, out);
      }
  }
  std::fill(out + format.data_bytes(), out + format.row_bytes, format.background_byte);
}

}  // namespace kvx
