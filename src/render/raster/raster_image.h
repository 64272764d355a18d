// A stored raster image. Its memory follows what its rows hold: a run of equal rows, a plane equal to its neighbour
// and the even stretch at either end of a plane row cost next to nothing. Any part of any row can be read directly.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "render/colour/colour_key.h"
#include "render/raster/row_arena.h"
#include "runtime/bytes.h"
#include "runtime/geometry.h"

namespace kvx {

// The whole of `source` is spread over `destination`; both count pixels at the raster resolution.
struct RasterScaling {
  Size source;
  Size destination;
};

// One bit of every pixel of a row: `fill` all along, but for `size` bytes at `offset`.
struct PlaneRow {
  const uint8_t* bytes = nullptr;
  uint16_t offset = 0;
  uint16_t size = 0;
  uint8_t fill = 0;

  // `bytes` followed by `fill` without end.
  static PlaneRow Trimmed(Bytes bytes, uint8_t fill);

  // Copies the bytes from `first` on.
  void Read(size_t first, std::span<uint8_t> out) const;

  friend bool operator==(const PlaneRow& a, const PlaneRow& b);
};

class RasterImage {
 public:
  struct Format {
    int32_t width = 0;
    int32_t planes = 1;
    ImagePaletteId palette = kNoImagePalette;
    // Whether the OR of two pixels is a colour of the image's kind. Others are sampled when they are shrunk.
    bool mergeable = true;
    std::optional<RasterScaling> scaling;
  };

  // The equal rows first_row <= y < end_row.
  struct Run {
    std::span<const PlaneRow> planes;
    int32_t first_row = 0;
    int32_t end_row = 0;
  };

  // The rows are kept in `arena`.
  RasterImage(const Format& format, RowArena& arena) : format_(format), arena_(arena) {}

  const Format& format() const { return format_; }
  void set_palette(ImagePaletteId palette) { format_.palette = palette; }
  int32_t height() const { return run_ends_.empty() ? 0 : run_ends_.back(); }

  // Copies one row of every plane and adds it `count` times; false when the page has no room for more.
  [[nodiscard]] bool AddRows(std::span<const PlaneRow> planes, int32_t count);
  void RepeatLastRow(int32_t count) { run_ends_.back() += count; }

  // `row` is below the height.
  size_t RunIndexOfRow(int32_t row) const;
  Run run(size_t index) const;

 private:
  Format format_;
  RowArena& arena_;
  std::vector<int32_t> run_ends_;
  std::vector<PlaneRow> plane_rows_;  // format_.planes for each run
};

// Pixels at the raster resolution: the destination's when scaled.
Size GetRasterImageSize(const RasterImage& image);

}  // namespace kvx
