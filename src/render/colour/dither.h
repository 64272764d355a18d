// Turns the bands of a colour page into one bit a pixel by one continuous error diffusion.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvx {

// Once a page, after its palette is built.
void BeginDither(int32_t width, int32_t row_bytes);

// `band` holds the page's planes, each rows * row_bytes, or with `pixel_bytes` rows of row_bytes * 8 whole pixels of
// that many bytes, most significant first. Each row becomes row_bytes of one bit a pixel, 1 = ink, where the first
// plane's row lies.
void DitherBandToMono(uint8_t* band, int32_t rows, size_t pixel_bytes);

// Safe at any time.
void EndDither();

}  // namespace kvx
