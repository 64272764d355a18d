// Reads a stretch of an image's rows at the device's scale.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "render/raster/raster_axis.h"
#include "render/raster/raster_image.h"
#include "runtime/bytes.h"

namespace kvx {

class RowScaler {
 public:
  // `window` is the device pixels wanted of the axis along the rows; it is covered and not empty.
  void Prepare(const RasterAxis& axis, PixelRange window);

  // The OR of the image's runs `first_run` to `last_run`; plane p goes to `out + p * plane_stride`.
  void FetchRasterRows(const RasterImage& image, size_t first_run, size_t last_run, uint8_t* out, size_t plane_stride);

  // Whether FetchRasterPixels can scale along this axis: not reversed, and enlarged 1, 2, 4 or 8 times.
  bool ScalesPixels() const { return doublings_ && !axis_.reversed; }
  // The same runs of an image of three bytes a pixel, each byte XORed with `flip`, as whole pixels whose bytes come in
  // the opposite order; and a bit for each that is not 0. Both are padded to a word. The pixels are scaled whole
  // and their bits cross no plane, so that they come out as the planes would.
  void FetchRasterPixels(const RasterImage& image, size_t first_run, size_t last_run, uint8_t flip, uint8_t* pixels,
                         std::span<uint8_t> marks);

 private:
  // Makes one device byte from the eight source bits at `first_bit`.
  struct EnlargeStep {
    uint32_t first_bit = 0;
    uint32_t advances = 0;  // a bit for each device pixel but the last: whether the next has another source pixel
  };

  void PlanEnlarging();
  // Whether the window is just a stretch of the stored bytes.
  bool KeepsBytes() const { return doublings_ == 0 && first_bit_ == 0 && !axis_.reversed; }
  PixelRange BitsOf(int32_t device) const;
  void ReadMerged(const RasterImage& image, size_t first_run, size_t last_run, size_t plane);
  void ReadPlane(const RasterImage& image, size_t first_run, size_t last_run, size_t plane, std::span<uint8_t> out);
  void ScaleRowBits(std::span<uint8_t> out);
  void Double(std::span<uint8_t> out);
  void ExpandPixels(uint8_t* pixels) const;
  void Enlarge(std::span<uint8_t> out) const;
  void Shrink(std::span<uint8_t> out) const;

  RasterAxis axis_;
  PixelRange window_;
  size_t first_byte_ = 0;  // of a stored row, that the window needs
  size_t source_bytes_ = 0;
  ByteVector source_;      // those bytes in the device's direction, with a word to spare
  int32_t first_bit_ = 0;  // where in them the window starts
  ByteVector spare_;
  ByteVector planes_;        // every plane's source bytes, for whole pixels
  ByteVector whole_pixels_;  // at the source's scale
  // One of these three says how to scale. Doubling is many times faster, and the usual case.
  std::optional<int32_t> doublings_;
  std::vector<EnlargeStep> enlarge_steps_;
  std::vector<PixelRange> shrink_bits_;
};

}  // namespace kvx
