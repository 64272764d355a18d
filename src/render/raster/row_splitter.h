// Splits rows of packed pixels into the planes that an image stores.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "render/raster/raster_image.h"
#include "runtime/bytes.h"

namespace kvx {

// What it gives points into it until the next row.
class RowSplitter {
 public:
  // Indices of as many bits as there are planes: 2, 4 or 8. Those beyond `pixels` are 0.
  void SplitIndices(Bytes row, size_t pixels, std::span<PlaneRow> planes);

  // Three bytes a pixel, of which each gives its top bits to a third of the planes. Every plane goes on with `fill`
  // or, without one, like the last pixel.
  void SplitPrimaries(Bytes row, size_t pixels, std::optional<uint8_t> fill, std::span<PlaneRow> planes);

 private:
  void Transpose(const uint8_t* pixels, size_t count, int32_t planes);
  std::span<uint8_t> Plane(size_t plane) { return std::span(planes_).subspan(plane * plane_bytes_, plane_bytes_); }

  ByteVector indices_;
  ByteVector planes_;
  size_t plane_bytes_ = 0;
};

}  // namespace kvx
