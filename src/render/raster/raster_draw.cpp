/*
 * Paints a stored image into the blitter's band. LayOut first turns the image's sizes, scaling and
 * direction into one RasterAxis for each device axis, which give the rectangle covered and the
 * source pixels behind a device pixel. An upright image is then scaled and blitted row by row,
 * while a sideways one is scaled into columns, turned in square tiles and blitted in strips. Both
 * paths share the buffers and the prepared scaler in `work`, so one image must be finished before
 * the next starts, and Prepare must come before a fetch.
 */
#include "render/raster/raster_draw.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "job/allowance.h"
#include "page/records.h"
#include "render/blit/bit_rows.h"
#include "render/blit/blitter.h"
#include "render/blit/transpose.h"
#include "render/colour/page_palette.h"
#include "render/raster/raster_axis.h"
#include "render/raster/row_scaler.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

struct RasterWork {
  RowScaler scaler;
  // Only a hint for RunIndexOfRow, which checks it against the runs of the image at hand, so a
  // value left by another image costs a search at most.
  size_t last_run = 0;
  ByteVector rows;   // scaled, as the image lies
  ByteVector strip;  // turned
  ByteVector marks;  // of whole pixels
};

RasterWork work;

// An image on the page. In a sideways one, x runs across the image's rows and y along them.
struct Layout {
  RasterAxis x;
  RasterAxis y;
  // In 64 bits, because the anchor less a device size can leave the 32-bit range. The methods
  // below saturate on the way out.
  int64_t left = 0;
  int64_t top = 0;

  Rect Covered() const {
    const PixelRange columns = x.Covered();
    const PixelRange rows = y.Covered();
    return RectFromPoints({Saturate(left + columns.begin), Saturate(top + rows.begin)},
                          {Saturate(left + columns.end), Saturate(top + rows.end)});
  }
  // Counted from the image's low edge on the device, as RasterAxis expects. A reversed axis needs
  // no care here, since Source mirrors the range itself.
  PixelRange Columns(const Rect& area) const { return {Saturate(area.x - left), Saturate(area.right() - left)}; }
  PixelRange Rows(const Rect& area) const { return {Saturate(area.y - top), Saturate(area.bottom() - top)}; }
};

// One side of an image, in pixels at the raster resolution.
struct Side {
  int32_t stored = 0;
  int32_t source = 0;
  int32_t destination = 0;
};

RasterAxis AxisOf(Side side, int32_t resolution, int32_t device_resolution) {
  // Rounded up, so that a partly covered last pixel counts: 101 pixels at a resolution of 300 on a
  // device of 200 give 68. The ratio below is taken to this rounded size, so the source is spread
  // over exactly that many pixels.
  const int32_t device_size = Saturate(CeilDiv(int64_t{side.destination} * device_resolution, resolution));
  return {.source_size = side.source,
          .stored_size = std::min(side.stored, side.source),
          .device_size = device_size,
          .numerator = side.source,
          .denominator = device_size};
}

std::optional<Layout> LayOut(const RasterImage& image, Point anchor, int32_t direction, int32_t resolution) {
  const RasterImage::Format& format = image.format();
  const Size stored{format.width, image.height()};
  const auto [source, destination] = format.scaling.value_or(RasterScaling{stored, stored});
  // The sizes and the resolution end up as divisors, here or in the axes, so each must be at least
  // 1. An image without rows has no layout either.
  if (std::min({stored.width, stored.height, source.width, source.height, destination.width, destination.height,
                resolution}) < 1) {
    return std::nullopt;
  }

  const Resolution device = DeviceResolution();
  const int32_t turns = QuarterTurns(direction);
  const Side width{stored.width, source.width, destination.width};
  const Side height{stored.height, source.height, destination.height};
  // The rows of a sideways image run along device y, so its height goes with x and its width with
  // y, while the device resolutions stay with their own axes.
  Layout layout{AxisOf(IsSideways(turns) ? height : width, resolution, device.x),
                AxisOf(IsSideways(turns) ? width : height, resolution, device.y)};
  // Unscaled lines step by the plain ratio of the resolutions, not by the ratio to the rounded
  // size. For 101 rows at 300 on a device of 200 that is 1.5 rows a line rather than 101/68, so
  // the step does not depend on the image's height.
  if (!format.scaling) {
    layout.y.numerator = resolution;
    layout.y.denominator = device.y;
  }
  layout.x.by_start = true;
  layout.x.merges = layout.y.merges = format.mergeable;
  // With one turn the image's columns run up the page, with two both axes run backwards, and with
  // three its rows follow each other from right to left.
  layout.x.reversed = turns == 2 || turns == 3;
  layout.y.reversed = turns == 1 || turns == 2;
  // A reversed axis extends from the anchor towards lower coordinates, so its low edge lies a
  // whole device size before the anchor.
  layout.left = int64_t{anchor.x} - (layout.x.reversed ? layout.x.device_size : 0);
  layout.top = int64_t{anchor.y} - (layout.y.reversed ? layout.y.device_size : 0);
  return layout;
}

// Fetches the image's row for the first of the `lines` along the axis across its rows with `fetch(first_run,
// last_run)`. Gives the number of lines that have this row.
template <typename Fetch>
int32_t FetchLines(const RasterImage& image, const RasterAxis& axis, PixelRange lines, Fetch fetch) {
  // The lines must lie in the covered area, where each shows at least one stored row; otherwise
  // there is no run to look up.
  const PixelRange rows = axis.Source(lines.begin);
  const size_t first_run = work.last_run = image.RunIndexOfRow(rows.begin, work.last_run);
  const RasterImage::Run& run = image.run(first_run);
  const auto in_run = [&run](PixelRange range) { return range.begin >= run.first_row && range.end <= run.end_row; };
  // A line that merges rows of several runs shares its result with no other line, so it is fetched
  // alone, from all the runs it touches.
  if (!in_run(rows)) {
    fetch(first_run, image.RunIndexOfRow(rows.end - 1, first_run));
    return 1;
  }
  fetch(first_run, first_run);
  int32_t end = lines.begin + 1;
  while (end < lines.end && in_run(axis.Source(end))) ++end;
  return end - lines.begin;
}

// With the planes one after the other.
int32_t FetchLines(const RasterImage& image, const RasterAxis& axis, PixelRange lines, uint8_t* out, size_t row_bytes) {
  return FetchLines(image, axis, lines, [&](size_t first_run, size_t last_run) {
    work.scaler.FetchRasterRows(image, first_run, last_run, out, row_bytes);
  });
}

// The bitmap points into `bits`, so the buffer must have its full size before this is called.
Bitmap BitmapOf(const RasterImage& image, const ByteVector& bits, size_t row_bytes, int32_t rows) {
  return {bits.data(), static_cast<int32_t>(row_bytes), rows, image.format().planes, image.format().palette};
}

size_t PlaneCount(const RasterImage& image) { return static_cast<size_t>(image.format().planes); }
// Rounded up to whole words, as the turning works by words: 65 pixels take 16 bytes.
size_t WholeWordBytes(int32_t pixels) { return static_cast<size_t>(CeilDiv(pixels, kWordBits)) * kWordBytes; }

// From the start of one of the image's bytes, which spares an unscaled row a shift; the blitter clips what that adds.
Rect FromWholeByte(const Layout& layout, const Rect& area) {
  // Column 13 gives an excess of 5, so the row starts at column 8. The area lies within the image,
  // so the remainder is not negative.
  const int32_t excess = layout.x.reversed ? 0 : layout.Columns(area).begin % 8;
  return {area.x - excess, area.y, area.width + excess, area.height};
}

// A direct colour image of eight bits a primary, on a page whose band holds its colours as they are, is scaled in
// whole pixels rather than in planes.
bool DrawsWholePixels(const RasterImage& image) {
  const ImagePaletteId palette = image.format().palette;
  return BlitPixelBytes() == kPrimaries && image.format().planes == kPrimaries * kPrimaryBits &&
         IsDirectColour(palette) && DirectColourBits(palette) == kPrimaryBits && IsPureCube() &&
         PageCubeBits() == kPrimaryBits && work.scaler.ScalesPixels();
}

void DrawUprightPixels(const RasterImage& image, const Layout& layout, const Rect& area, uint32_t colour) {
  const auto width = static_cast<size_t>(area.width);
  Grow(work.rows, width * kPrimaries + kWordBytes);
  Grow(work.marks, BytesOfBits(width));
  const uint8_t flip = IsSubtractive(image.format().palette) ? 0 : 0xFF;
  // Made once and blitted after each fetch, which refills the same buffers. Growing either buffer
  // after this point could leave the pointers dangling.
  const Bitmap row{.bits = work.rows.data(),
                   .row_bytes = static_cast<int32_t>(width * kPrimaries),
                   .rows = 1,
                   .planes = image.format().planes,
                   .palette = image.format().palette,
                   .pixel_bytes = kPrimaries,
                   .marks = work.marks.data()};
  int32_t y = area.y;
  for (PixelRange lines = layout.Rows(area); lines.size() > 0;) {
    const int32_t count = FetchLines(image, layout.y, lines, [&](size_t first_run, size_t last_run) {
      work.scaler.FetchRasterPixels(image, first_run, last_run, flip, work.rows.data(),
                                    std::span(work.marks).first(BytesOfBits(width)));
    });
    // The one scaled row is drawn on `count` lines, which is why both the lines left and `y` move
    // on by that many.
    BlitBitmap(row, {0, 0, area.width, 1}, area.x, y, colour, count);
    lines.begin += count;
    y += count;
  }
}

void DrawUpright(const RasterImage& image, const Layout& layout, const Rect& visible, uint32_t colour) {
  const Rect area = FromWholeByte(layout, visible);
  // The columns are the same for every row, so they are prepared once, and before DrawsWholePixels
  // asks the scaler whether it scales pixels.
  work.scaler.Prepare(layout.x, layout.Columns(area));
  if (DrawsWholePixels(image)) return DrawUprightPixels(image, layout, area, colour);
  const size_t row_bytes = WholeWordBytes(area.width);
  Grow(work.rows, row_bytes * PlaneCount(image));
  const Bitmap row = BitmapOf(image, work.rows, row_bytes, 1);
  int32_t y = area.y;
  for (PixelRange lines = layout.Rows(area); lines.size() > 0;) {
    const int32_t count = FetchLines(image, layout.y, lines, work.rows.data(), row_bytes);
    BlitBitmap(row, {0, 0, area.width, 1}, area.x, y, colour, count);
    lines.begin += count;
    y += count;
  }
}

// The image's rows for up to 64 columns of the device.
void FetchColumns(const RasterImage& image, const RasterAxis& axis, PixelRange columns, size_t column_bytes) {
  // One device column is one fetched row, with its planes one after the other.
  const size_t stride = column_bytes * PlaneCount(image);
  for (uint8_t* out = work.rows.data(); columns.size() > 0;) {
    const auto count = static_cast<size_t>(FetchLines(image, axis, columns, out, column_bytes));
    // Columns that share a fetch get copies, because TurnColumns expects a fetched row for every
    // column of the tile.
    for (size_t i = 1; i < count; ++i) std::memcpy(out + i * stride, out, stride);
    out += count * stride;
    columns.begin += static_cast<int32_t>(count);
  }
}

// Turns the fetched columns into one word of every row of the strip.
void TurnColumns(size_t planes, size_t column_bytes, uint8_t* strip, size_t row_bytes) {
  for (size_t p = 0; p < planes; ++p) {
    for (size_t at = 0; at < column_bytes; at += kWordBytes) {
      BitTile tile;
      // The word at byte `at` of a column holds the pixels for the strip's rows from at * 8 on.
      // For the word at byte 8, tile row 3 becomes row 67 of the strip once transposed, and each
      // plane has a row of its own there.
      for (size_t i = 0; i < tile.size(); ++i) tile[i] = LoadWord(&work.rows[(i * planes + p) * column_bytes + at]);
      TransposeTile(tile);
      for (size_t i = 0; i < tile.size(); ++i) StoreWord(strip + ((at * 8 + i) * planes + p) * row_bytes, tile[i]);
    }
  }
}

// Scales first and turns afterwards, so that only the stretch of each row that falls in the strip is read.
void DrawSidewaysStrip(const RasterImage& image, const Layout& layout, const Rect& area, uint32_t colour) {
  const size_t planes = PlaneCount(image);
  const size_t row_bytes = WholeWordBytes(area.width);
  const size_t column_bytes = WholeWordBytes(area.height);
  Grow(work.rows, kWordBits * planes * column_bytes);
  // Whole tiles are written, so the strip needs room for its height rounded up to whole words: 100
  // rows take 128.
  Grow(work.strip, column_bytes * 8 * planes * row_bytes);
  // Device y runs along the image's rows here, so the scaler works with that axis, and x only
  // chooses which rows are fetched.
  work.scaler.Prepare(layout.y, layout.Rows(area));

  PixelRange columns = layout.Columns(area);
  for (uint8_t* word = work.strip.data(); columns.size() > 0; word += kWordBytes) {
    const int32_t end = columns.begin + std::min(columns.size(), kWordBits);
    FetchColumns(image, layout.x, {columns.begin, end}, column_bytes);
    // When fewer than 64 columns are left, the rest of the tile is turned as well, but it falls to
    // the right of the area's width and the blit leaves it out.
    TurnColumns(planes, column_bytes, word, row_bytes);
    columns.begin = end;
  }
  BlitBitmap(BitmapOf(image, work.strip, row_bytes, area.height), {0, 0, area.width, area.height}, area.x, area.y,
             colour);
}

void DrawSideways(const RasterImage& image, const Layout& layout, const Rect& area, uint32_t colour) {
  const size_t rows_that_fit = limits::kRasterStripBytes / (WholeWordBytes(area.width) * PlaneCount(image));
  // The 1 added before rounding keeps a strip at least one tile high even if not a single row fits
  // the budget: 0 becomes 64, and 100 becomes 128.
  const int32_t strip_rows = RoundUp(static_cast<int32_t>(rows_that_fit) + 1, kWordBits);
  for (int32_t done = 0; done < area.height; done += strip_rows) {
    const Rect strip{area.x, area.y + done, area.width, std::min(strip_rows, area.height - done)};
    DrawSidewaysStrip(image, layout, strip, colour);
  }
}

// Planning the scaling, and turning a sideways image. The blitter charges for itself.
uint64_t ScalingWork(const RasterImage& image, const Rect& area) {
  constexpr uint64_t kBytesPerUnit = 64;
  // A visible area of 640 by 480 in one plane has 80 bytes a row and 38400 in all, which makes 280
  // + 600 = 880 units.
  const uint64_t bytes = WholeWordBytes(area.width) * PlaneCount(image) * static_cast<uint64_t>(area.height);
  return static_cast<uint64_t>(area.width + area.height) / 4 + bytes / kBytesPerUnit;
}

}  // namespace

// The prepared scaler and the run hint go with the buffers; the next draw grows and prepares what
// it needs again.
void FreeRasterWorkBuffer() { work = {}; }

void DrawRasterImage(const RasterImage& image, Point anchor, int32_t direction, int32_t resolution, uint32_t colour) {
  const std::optional<Layout> layout = LayOut(image, anchor, direction, resolution);
  if (!layout) return;
  // Only the visible part is scaled and charged for, so an image outside the band costs nothing.
  // If the charge is refused, the image is not drawn in this band.
  const Rect area = IntersectRect(layout->Covered(), VisibleBlitRect());
  if (area.empty() || !ChargeDrawing(ScalingWork(image, area))) return;
  (IsSideways(direction) ? DrawSideways : DrawUpright)(image, *layout, area, colour);
}

// Uses the same LayOut as the drawing, so the two agree on position and size. Without a layout the
// result is a default Rect.
Rect RasterImageBounds(const RasterImage& image, Point anchor, int32_t direction, int32_t resolution) {
  const std::optional<Layout> layout = LayOut(image, anchor, direction, resolution);
  return layout ? layout->Covered() : Rect{};
}

}  // namespace kvx
