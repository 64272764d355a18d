/*
 * Spreads rows that hold one bit a pixel over whole pixels, either one mask as all-one or all-zero
 * bytes, or a set of planes as the bits of each pixel's index.
 */
#include "render/blit/pixel_writers.h"

#include <cstring>

#include "render/blit/transpose.h"

namespace kvx {

// Most masks are whole bytes of marks or of none.
void ExpandToPixels(Bytes mask, size_t pixel_bytes, uint8_t* pixels) {
  const size_t byte_pixels = 8 * pixel_bytes;
  for (const uint8_t byte : mask) {
    if (byte == 0 || byte == 0xFF) {
      std::memset(pixels, byte, byte_pixels);
    } else {
      for (size_t i = 0; i < 8; ++i)
        std::memset(pixels + i * pixel_bytes, (byte << i & 0x80) != 0 ? 0xFF : 0, pixel_bytes);
    }
    pixels += byte_pixels;
  }
}

void PlanesToWholePixels(std::span<const uint8_t* const> planes, const uint8_t* zeros, size_t width, size_t pixel_bytes,
                         uint8_t* pixels) {
  std::array<const uint8_t*, kMaxPlanes> ordered;
  const size_t bits = 8 * pixel_bytes;
  for (size_t at = 0; at < bits; ++at) {
    // Planes are listed in the order of the pixel's bytes, top byte first: with 3 bytes a pixel
    // the list runs 16 to 23, 8 to 15, 0 to 7.
    const size_t plane = 8 * (pixel_bytes - 1 - at / 8) + at % 8;
    ordered[at] = plane < planes.size() ? planes[plane] : zeros;
  }
  PlanesToPixels(std::span(ordered).first(bits), width, pixels);
}

}  // namespace kvx
