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
    const PlaneRow* planes = nullptr;
    int32_t first_row = 0;
    int32_t end_row = 0;
  };

  // The rows are kept in `arena`.
  RasterImage(const Format& format, RowArena& arena) : format_(format), arena_(arena) {}

  const Format& format() const { return format_; }
  void set_palette(ImagePaletteId palette) { format_.palette = palette; }
  int32_t height() const { return runs_.empty() ? 0 : runs_.back().end_row; }

  // Copies one row of every plane and adds it `count` times; false when the page has no room for more.
  [[nodiscard]] bool AddRows(std::span<const PlaneRow> planes, int32_t count);
  void RepeatLastRow(int32_t count) { runs_.back().end_row += count; }
  // Cuts a one-plane image after its last row and its last column that hold a set bit. Others stay as they are.
  void TrimToSetBits();

  // `row` is below the height. It is found at once in the run `hint` or one beside it.
  size_t RunIndexOfRow(int32_t row, size_t hint) const;
  const Run& run(size_t index) const { return runs_[index]; }

 private:
  Format format_;
  RowArena& arena_;
  std::vector<Run> runs_;
};

// Pixels at the raster resolution: the destination's when scaled.
Size GetRasterImageSize(const RasterImage& image);

}  // namespace kvx
