// Draws stored raster images into the blitter's band, turned and scaled to the device.
#pragma once

#include <cstdint>

#include "render/raster/raster_image.h"
#include "runtime/geometry.h"

namespace kvx {

// At the end of a page, and safe at any time. The buffers grow with what is drawn and serve every image and band.
void FreeRasterWorkBuffer();

// Draws what the blitter's band and clip show of the image, with the blitter's fill and ROP. `anchor` is in page pixels
// and `direction` a PCL total direction.
void DrawRasterImage(const RasterImage& image, Point anchor, int32_t direction, int32_t resolution, uint32_t colour);

// The page pixels that the same call can touch.
Rect RasterImageBounds(const RasterImage& image, Point anchor, int32_t direction, int32_t resolution);

}  // namespace kvx
