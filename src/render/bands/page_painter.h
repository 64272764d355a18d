// Draws the display list into one band after another. A band costs only the objects and the rows that lie in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/bands/band.h"
#include "render/bands/object_renderer.h"
#include "render/bands/row_sweep.h"
#include "render/objects/display_list.h"

namespace kvx {

struct BandLayout {
  Size page;  // pixels
  size_t row_bytes = 0;
  int32_t band_rows = 0;
  int32_t planes = 1;
  uint32_t background = 0;
  bool dithered = false;
  size_t pixel_bytes = 0;  // 0 for a band of planes
  size_t pixel_row_bytes = 0;

  size_t band_bytes() const;
};

// Holds what the blitter, the raster drawer and the dither keep for a page, and lets go of it however the page ends.
class PagePainter {
 public:
  PagePainter(const DisplayList& objects, const BandLayout& layout);
  PagePainter(const PagePainter&) = delete;
  PagePainter& operator=(const PagePainter&) = delete;
  ~PagePainter();

  // Bands that start at or below this row are not delivered.
  int32_t end_row() const { return end_row_; }

  // Before each copy, whose bands then come from top to bottom.
  void Rewind();
  // Valid until the next band is drawn.
  Band DrawBand(RowSpan rows);

 private:
  struct ActiveObject {
    uint32_t index = 0;
    ObjectRenderer renderer;
  };

  void PlaceObjects();
  void MarkDrawnRows();
  void Clear(const Band& band) const;
  void DrawObjects(RowSpan rows);

  const DisplayList& objects_;
  BandLayout layout_;
  uint8_t* bits_;
  int32_t end_row_ = 0;
  RowSweep sweep_;
  std::vector<uint8_t> drawn_rows_;
  std::vector<ActiveObject> active_;  // those that go on below the last band, in drawing order
};

}  // namespace kvx
