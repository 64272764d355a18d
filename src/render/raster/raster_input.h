// Builds a raster image from a job's transfers and puts it on the page.
#pragma once

#include <cstdint>
#include <optional>

#include "render/raster/raster_image.h"
#include "runtime/bytes.h"
#include "runtime/geometry.h"

namespace kvx {

struct RasterRequest {
  Point anchor;            // internal dots
  int32_t direction = 0;   // PCL total direction
  int32_t resolution = 0;  // dots per inch
  Size size;               // the columns and rows to accept, cut to the page
  int32_t compression = 0;
  std::optional<RasterScaling> scaling;  // the sizes as the job declared them, not cut
  int32_t brush = 0;
};

// At job start and end: drops an unfinished image and frees the rows.
void ResetRasterInput();
// At page start. The images of the page before must not be drawn any more.
void ResetRasterForPage();
// At job start, after the reset: a third of the host's bits. 0, a host too shallow for colour, keeps all 8.
void SetRasterBitsPerComponent(uint32_t bits);

void BeginRasterGraphics(const RasterRequest& request);
void SetRasterCompression(int32_t method);

// `plane` is a transfer that does not end its row. Gives the pixel rows that the data describes, accepted or not.
int32_t TransferRasterData(Bytes data, bool plane);
void RasterYOffset(int32_t rows);

// Appends the image to the display list, so it must come before the page is finished. Safe without an image.
void EndRasterGraphics();

}  // namespace kvx
