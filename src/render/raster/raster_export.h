// Copies a stored image out as one bitmap for a host, turned as the page shows it and with its bottom row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "render/raster/raster_image.h"
#include "runtime/geometry.h"

namespace kvx {

// In pixels of the image, exchanged for a sideways `direction` (a PCL total direction).
Size ExportedRasterSize(const RasterImage& image, int32_t direction);

// Each of these writes rows of `stride` bytes, padded with zeros, and gives false without writing anything when a row
// does not fit the stride or the rows do not fit `out`. Pixels are packed from the top bit of each byte.

// A pixel is as many bits as the image has planes, plane 0 lowest.
bool ExportRasterPixels(const RasterImage& image, int32_t direction, std::span<uint8_t> out, size_t stride);
// A pixel is blue, green and red bytes of its colour on the page.
bool ExportRasterRgb(const RasterImage& image, int32_t direction, std::span<uint8_t> out, size_t stride);
// A pixel is three bits, red lowest, each set where the page shows that primary at half strength or more.
bool ExportRasterRgb3(const RasterImage& image, int32_t direction, std::span<uint8_t> out, size_t stride);

// Turns rows of `stride` bytes upside down in place, between top-down and bottom-up; a partial last row stays.
void ReverseRasterRows(std::span<uint8_t> rows, size_t stride);

}  // namespace kvx
