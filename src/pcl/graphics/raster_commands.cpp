/*
 * Places raster images on the page, cuts them to the room that is left and moves the cursor along
 * with their rows. Settings collect in the environment until a start command, or the first data,
 * opens an image in `active`. Transfers and vertical offsets then count down its remaining rows,
 * and the renderer's image ends when the count reaches 0. `active` lasts beyond that, until an
 * explicit or implicit end, so surplus rows are dropped and do not open a second image.
 */
#include "pcl/graphics/raster_commands.h"

#include <algorithm>
#include <optional>

#include "pcl/cursor.h"
#include "pcl/environment.h"
#include "pcl/page_end.h"
#include "pcl/text/text.h"
#include "pcl/text/underline.h"
#include "render/patterns/brushes.h"
#include "render/raster/raster_input.h"

namespace kvx {
namespace {

constexpr int32_t kMaxResolution = 3000;
constexpr int32_t kCompressionMethods[] = {0, 1, 2, 3, 5, 1006, 1007, 1008};
constexpr int32_t kAlongPrintDirection = 0;  // presentation modes
constexpr int32_t kAlongSheetWidth = 3;
constexpr int32_t kStartModeMask = 3;
constexpr int32_t kStartScaled = 2;
constexpr int32_t kMaxRowsInMove = 4;

// What has to be remembered from the start of raster graphics to its end. The end position is set
// only when the image has a known height.
struct OpenRaster {
  int32_t row_height = 0;    // 1/7200 inch
  bool rows_go_down = true;  // or else to the left
  int32_t rows_left = 0;     // 0 once the image is finished, or when none of it fits
  std::optional<Point> end_position;
};

std::optional<OpenRaster> active;

// Needs an open image. At 300 dpi a row is 7200 / 300 = 24 units high, so 10 rows move the point
// by 240. The product is formed in 64 bits and then bounded, so a huge row count cannot overflow.
Point AdvancedByRows(Point from, int32_t rows) {
  const int64_t distance = int64_t{rows} * active->row_height;
  if (active->rows_go_down) return {from.x, BoundLength(from.y + distance)};
  return {BoundLength(from.x - distance), from.y};
}

Point ImageAnchor() {
  const Point cursor = GetCursor().position;
  if (Environment().raster.start_mode != 0) return cursor;
  // Rows that go down start at the left edge of the logical page; rows that go left start at the
  // top, and keep the cursor's x.
  return active->rows_go_down ? Point{0, cursor.y} : Point{cursor.x, kUnprintableEdge};
}

// In raster pixels, from the anchor to the edges of the logical page.
Size RoomAt(Point anchor) {
  // Width means the direction along a row. When rows go left, a row runs down the page, so the
  // room below is the width and the room to the left is the height. Rounding up counts a pixel
  // that is only partly on the page.
  const PageGeometry& page = GetPageGeometry();
  const int32_t right = CeilDiv(page.right_limit - anchor.x, active->row_height);
  const int32_t below = CeilDiv(page.length_limit - anchor.y, active->row_height);
  const int32_t left = CeilDiv(anchor.x, active->row_height);
  return active->rows_go_down ? Size{right, below} : Size{below, left};
}

// How many of the `source` pixels fall in the `room` when they cover `extent`.
int32_t PixelsThatFit(int32_t source, int32_t extent, int32_t room) {
  // Without a given extent the image may fill the whole room. Otherwise the source is cut in
  // proportion: 100 pixels spread over 200 with room for 50 leave 100 * 50 / 200 = 25.
  if (extent == kUnset) return room;
  return extent <= room ? source : Saturate(CeilDiv(int64_t{source} * room, std::max(extent, 1)));
}

bool HasArea(Size size) { return size.width > 0 && size.height > 0; }

void PclBeginRaster(bool scaled) {
  const RasterSettings& settings = Environment().raster;
  const int32_t direction = PclGetTotalDirection();
  const bool rows_go_down = settings.presentation != kAlongSheetWidth || !IsSideways(direction);
  active = {.row_height = kPclUnitsPerInch / settings.resolution, .rows_go_down = rows_go_down};

  // Scaling needs both sizes to be given and to differ; otherwise the image is placed at its own
  // size.
  const bool scaling =
      scaled && HasArea(settings.size) && HasArea(settings.destination) && settings.size != settings.destination;
  const Size extent = scaling ? settings.destination : settings.size;
  const Point anchor = ImageAnchor();
  // Set before the check for room, so that the cursor still moves past an image of which nothing
  // fits.
  if (extent.height != kUnset) active->end_position = AdvancedByRows(anchor, extent.height);

  const Size room = RoomAt(anchor);
  const Size accepted = {PixelsThatFit(settings.size.width, extent.width, room.width),
                         PixelsThatFit(settings.size.height, extent.height, room.height)};
  // `active` stays set with no rows left, and later data is then swallowed.
  if (!HasArea(accepted)) return;
  PclMarkPage();
  BeginRasterGraphics({.anchor = CursorToDevice(anchor),
                       .direction = rows_go_down ? direction : direction - 1,
                       .resolution = settings.resolution,
                       .size = accepted,
                       .compression = settings.compression,
                       .scaling = scaling ? std::optional(RasterScaling{settings.size, extent}) : std::nullopt,
                       .brush = CurrentBrush()});
  // Set only after the renderer has begun its image, since a count above 0 means that there is one
  // to end.
  active->rows_left = accepted.height;
}

// Takes at most the rows that are left and ends the renderer's image on the last one, so it is
// ended only once.
void ConsumeRows(int32_t rows) {
  if (active->rows_left == 0) return;
  active->rows_left -= std::min(rows, active->rows_left);
  if (active->rows_left == 0) EndRasterGraphics();
}

void PclSkipRasterRows(int32_t rows) {
  // An offset that reaches the end of the image needs no blank rows, as ConsumeRows finishes it.
  if (rows < active->rows_left) RasterYOffset(rows);
  ConsumeRows(rows);
}

// Works in hundredths of a decipoint to keep two decimals. At 300 dpi, 720 decipoints become 72000
// * 300 / 72000 = 300 pixels.
int32_t DestinationPixels(const EscapeValue& decipoints) {
  constexpr int32_t kHundredthsPerInch = 72000;
  return MulDivRoundSigned(EscapeValueScaled(100, decipoints), Environment().raster.resolution, kHundredthsPerInch);
}

}  // namespace

void ResetRasterCommands() { active.reset(); }

void PclSetRasterResolution(int32_t dpi) {
  if (!active && dpi >= 1 && dpi <= kMaxResolution) Environment().raster.resolution = dpi;
}

void PclSetRasterWidth(int32_t pixels) {
  if (!active) Environment().raster.size.width = pixels;
}

void PclSetRasterHeight(int32_t rows) {
  if (!active) Environment().raster.size.height = rows;
}

void PclSetRasterDestWidth(const EscapeValue& decipoints) {
  if (!active) Environment().raster.destination.width = DestinationPixels(decipoints);
}

void PclSetRasterDestHeight(const EscapeValue& decipoints) {
  if (!active) Environment().raster.destination.height = DestinationPixels(decipoints);
}

void PclSetRasterPresentation(int32_t mode) {
  if (!active && (mode == kAlongPrintDirection || mode == kAlongSheetWidth)) Environment().raster.presentation = mode;
}

// Unlike the size settings, the method may change within an image, and the renderer is told at
// once if rows remain. An unlisted method is ignored.
void PclSetRasterCompression(int32_t method) {
  if (std::ranges::count(kCompressionMethods, method) == 0) return;
  Environment().raster.compression = method;
  if (active && active->rows_left > 0) SetRasterCompression(method);
}

void PclStartRasterGraphics(int32_t mode) {
  PclEndTextRun();
  if (active) return;
  Environment().raster.start_mode = mode & kStartModeMask;
  PclBeginRaster((mode & kStartScaled) != 0);
}

void PclTransferRasterData(Bytes data, bool plane) {
  PclEndTextRun();
  PclFlushUnderline();
  // Data without a start command opens an image without scaling.
  if (!active) PclBeginRaster(false);
  if (active->rows_left == 0) return PclMarkPage();

  const int32_t rows = std::min(TransferRasterData(data, plane), active->rows_left);
  // More planes of the same row follow, so neither the cursor nor the row count moves yet.
  if (plane) return;
  GetCursor().position = AdvancedByRows(GetCursor().position, rows);
  ConsumeRows(rows);
}

void PclRasterYOffset(int32_t rows) {
  if (rows == 0) return;
  PclEndTextRun();
  PclFlushUnderline();
  if (!active) return;
  GetCursor().position = AdvancedByRows(GetCursor().position, rows);
  PclSkipRasterRows(rows);
}

// Moves the cursor to the end of the declared height, however many rows arrived. Without a height
// it stays below the last row.
void PclEndRasterGraphics() {
  if (!active) return;
  Environment().raster.compression = 0;
  if (active->end_position) GetCursor().position = *active->end_position;
  PclImplicitEndRaster();
}

void PclImplicitEndRaster() {
  if (!active) return;
  // Using up the remaining rows ends the renderer's image if it is still open.
  ConsumeRows(active->rows_left);
  active.reset();
}

// Accepts only a whole number of rows, at most four. At 300 dpi a move of 96 is 4 rows, while 30
// is no multiple of 24 and 120 is 5 rows, so both are refused. The cursor is not moved here.
bool TakeMoveAsBlankRows(int32_t distance) {
  if (!active || !active->rows_go_down || distance <= 0) return false;
  const int32_t rows = distance / active->row_height;
  if (distance % active->row_height != 0 || rows > kMaxRowsInMove) return false;
  PclSkipRasterRows(rows);
  return true;
}

}  // namespace kvx
