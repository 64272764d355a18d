// Turns the bands of a colour page into one bit a pixel by one continuous error diffusion.
#pragma once

#include <cstdint>

namespace kvx {

// Once a page, after its palette is built.
void BeginDither(int32_t width, int32_t row_bytes);

// `band` holds the page's planes, each rows * row_bytes. Plane 0 becomes the result, 1 = ink.
void DitherBandToMono(uint8_t* band, int32_t rows);

// Safe at any time.
void EndDither();

}  // namespace kvx
