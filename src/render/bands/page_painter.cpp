/*
 * Paints a display list into one reused band buffer, from the top of the page down. Construction
 * first works out which rows the objects lie on, since the sweep order, the end row and the flags
 * of rows to clear come from them, and then starts the page state of the blitter and the dither.
 * DrawBand clears flagged rows, aims the blitter at the band and renders the objects that reach
 * it. The sweep and the active list only move forward, so each copy starts with Rewind.
 */
#include "render/bands/page_painter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "render/bands/band_buffer.h"
#include "render/bands/paint_state.h"
#include "render/blit/blitter.h"
#include "render/colour/dither.h"
#include "render/raster/raster_draw.h"

namespace kvx {

size_t BandLayout::band_bytes() const {
  const auto rows = static_cast<size_t>(band_rows);
  // Whole pixels may need more room than planes: 5 planes held in 1-byte pixels take 8 bytes for 8
  // pixels, so 8 counts and not 5. Padded pixel rows can be longer still.
  return std::max(row_bytes * rows * std::max(static_cast<size_t>(planes), 8 * pixel_bytes), pixel_row_bytes * rows);
}

PagePainter::PagePainter(const DisplayList& objects, const BandLayout& layout)
    : objects_(objects), layout_(layout), bits_(BandPlanesBuffer(layout.band_bytes())) {
  PlaceObjects();
  // Walks the sweep that PlaceObjects filled and leaves it at its end, so Rewind is needed before
  // the first band too.
  MarkDrawnRows();
  if (layout.planes > 1 || std::ranges::count(drawn_rows_, true) > layout.page.height / 2) ExpectDenseBands();
  BeginPainting(layout.page);
  if (layout.dithered) BeginDither(layout.page.width, static_cast<int32_t>(layout.row_bytes));
}

PagePainter::~PagePainter() {
  FreeRasterWorkBuffer();
  EndDither();
  EndPainting();
}

// A page with an image is delivered to its last row, any other down to its lowest object.
void PagePainter::PlaceObjects() {
  const int32_t page_rows = layout_.page.height;
  std::vector<RowSpan> spans;
  spans.reserve(objects_.size());
  for (const auto& object : objects_) {
    const RowSpan rows = ObjectRows(*object);
    end_row_ = std::max(end_row_, object->IsKind(ObjectKind::kRaster) ? page_rows : std::min(rows.bottom, page_rows));
    // One span per object, even for one off the page, keeps the sweep's indices equal to those of
    // the display list.
    spans.push_back(Intersect(rows, {0, page_rows}));
  }
  sweep_ = RowSweep(std::move(spans));
}

// The dither carries its error through blank rows too, so it needs them all.
void PagePainter::MarkDrawnRows() {
  drawn_rows_.assign(static_cast<size_t>(layout_.page.height), layout_.dithered);
  int32_t marked_until = 0;
  for (const uint32_t index : sweep_.Advance(layout_.page.height)) {
    // Spans come by top row, so only the part below the marked rows is new: after 10 to 50, a span
    // of 20 to 60 fills just 50 to 60.
    const RowSpan unmarked = Intersect(sweep_.rows(index), {marked_until, layout_.page.height});
    if (unmarked.empty()) continue;
    std::fill_n(drawn_rows_.begin() + unmarked.top, unmarked.count(), true);
    marked_until = unmarked.bottom;
  }
}

void PagePainter::Rewind() {
  sweep_.Rewind();
  active_.clear();
}

Band PagePainter::DrawBand(RowSpan rows) {
  Band band = {bits_, layout_.row_bytes,
               std::span(drawn_rows_).subspan(static_cast<size_t>(rows.top), static_cast<size_t>(rows.count())),
               layout_.pixel_bytes, layout_.pixel_row_bytes};
  Clear(band);
  SetBlitTarget({bits_, static_cast<int32_t>(layout_.row_bytes), rows.count(), static_cast<int32_t>(band.pixel_bytes),
                 static_cast<int32_t>(band.pixel_row_bytes)},
                rows.top, layout_.planes);
  DrawObjects(rows);
  if (layout_.dithered) {
    DitherBandToMono(band.bits, static_cast<int32_t>(band.rows()), band.pixel_bytes);
    band.pixel_bytes = 0;
  }
  return band;
}

void PagePainter::Clear(const Band& band) const {
  // Works in runs of flagged rows. The others keep what an earlier band left there, so a reader of
  // the band has to go by the flags.
  for (auto first = band.drawn.begin(); first != band.drawn.end();) {
    first = std::find(first, band.drawn.end(), true);
    const auto end = std::find(first, band.drawn.end(), false);
    const auto top = static_cast<size_t>(first - band.drawn.begin());
    const auto rows = static_cast<size_t>(end - first);
    if (band.in_pixels()) {
      FillRowsWithPixel(band.PixelRow(top), rows, band.pixel_row_bytes, layout_.background, band.pixel_bytes);
    } else {
      for (int32_t plane = 0; plane < layout_.planes; ++plane) {
        std::memset(band.Row(plane, top), PlaneFill(layout_.background, plane), rows * band.row_bytes);
      }
    }
    first = end;
  }
}

// Merges the objects that start in this band with those that reach into it. A renderer is made when its turn comes and
// dropped with its last band, so that a page of many small paths holds few scanners at a time.
void PagePainter::DrawObjects(RowSpan rows) {
  const std::span<const uint32_t> reached = sweep_.Advance(rows.bottom);
  // The sweep goes by top row, but painting goes by display order. A copy is sorted, because the
  // sweep's own list is walked again for the next copy of the page.
  std::vector<uint32_t> starting(reached.begin(), reached.end());
  std::ranges::sort(starting);

  std::vector<ActiveObject> continuing = std::exchange(active_, {});
  const auto draw = [&](ActiveObject object) {
    object.renderer.Render(rows);
    // Survivors are appended as they are drawn, which keeps active_ in index order for the next
    // merge.
    if (sweep_.rows(object.index).bottom > rows.bottom) active_.push_back(std::move(object));
  };
  auto next = continuing.begin();
  for (const uint32_t index : starting) {
    while (next != continuing.end() && next->index < index) draw(std::move(*next++));
    draw({index, ObjectRenderer(*objects_[index], layout_.page)});
  }
  while (next != continuing.end()) draw(std::move(*next++));
}

}  // namespace kvx
