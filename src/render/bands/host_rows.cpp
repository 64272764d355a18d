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
  for (int32_t plane = 0; plane < format.planes; ++plane) {
    if (!IsFilledWith({band.Row(plane, row), band.row_bytes}, PlaneFill(format.background, plane))) return false;
  }
  return true;
}

bool RepeatsRowAbove(const Band& band, size_t row, const HostRowFormat& format) {
  if (row == 0 || !band.drawn[row] || !band.drawn[row - 1]) return false;
  for (int32_t plane = 0; plane < format.planes; ++plane) {
    if (std::memcmp(band.Row(plane, row), band.Row(plane, row - 1), band.row_bytes) != 0) return false;
  }
  return true;
}

void PackRow(const Band& band, size_t row, const HostRowFormat& format, uint8_t* out) {
  const PlanarRow planar = {band.Row(0, row), band.plane_bytes(), format.planes};
  switch (format.bits_per_pixel) {
    case 1: PadBits(format.width, format.background_byte, out); break;
    case 4: PackNibbles(planar, format.width, format.background_byte & 0x0F, out); break;
    case 8: PlanesToPixels(planar, format.width, out); break;
    default:
      if (band.drawn[row]) {
        OutputRowToBgr(planar, format.width, out);
      } else {
        FillWithColour(OutputIndexToColourKey(format.background), format.width, out);
      }
  }
  std::fill(out + format.data_bytes(), out + format.row_bytes, format.background_byte);
}

}  // namespace kvx
