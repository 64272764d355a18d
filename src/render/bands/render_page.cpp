#include "render/bands/render_page.h"

#include <algorithm>
#include <optional>

#include "job/allowance.h"
#include "page/page_geometry.h"
#include "page/records.h"
#include "render/bands/band_buffer.h"
#include "render/bands/delivery.h"
#include "render/bands/device_pixels.h"
#include "render/bands/host_rows.h"
#include "render/bands/page_painter.h"
#include "render/colour/page_palette.h"
#include "render/objects/display_list.h"
#include "render/objects/text_run.h"
#include "runtime/errors.h"
#include "runtime/hooks.h"
#include "runtime/log.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

constexpr int32_t kBandRowMultiple = 8;
constexpr uint32_t kNeverReorder = 1;
constexpr int32_t kMostPlanesKeptAsPlanes = 4;

bool page_scale_flag = false;

// Returns the size of the turned page.
Size TurnObjects(Size page, int32_t quarter_turns) {
  for (int32_t turn = 0; turn < QuarterTurns(quarter_turns); ++turn) {
    for (const auto& object : GetDisplayList()) object->Rotate({page});
    page = {page.height, page.width};
  }
  return page;
}

void RegisterObjects() {
  std::optional<PageOffsetScale> registration = GetPageOffsetScale(kInternalResolution);
  if (!registration) return;
  if (page_scale_flag) registration->x_percent = registration->y_percent = 0;
  for (const auto& object : GetDisplayList()) object->Scale(*registration);
}

Size PagePixels(Size dots) {
  const Resolution dpi = DeviceResolution();
  return {std::max(DotsToPixels(dots.width, dpi.x), 1), std::max(DotsToPixels(dots.height, dpi.y), 1)};
}

// Bands are as tall as the buffer allows, unless the host wants them lower. The buffer grows for the lowest band.
BandLayout LayOutBands(Size pixels, const HostPageTerms& terms) {
  BandLayout layout = {
      pixels, RoundUp(static_cast<size_t>(CeilDiv(pixels.width, 8)), static_cast<size_t>(terms.row_alignment))};
  if (CurrentPage().uses_colour) {
    layout.planes = PagePlaneCount();
    layout.background = PageBackgroundIndex();
    layout.dithered = PageNeedsDither();
    // Whole pixels spare the deep pages turning rows between planes and pixels, and cost shallow ones more memory.
    if (layout.planes > kMostPlanesKeptAsPlanes) layout.pixel_bytes = static_cast<size_t>(CeilDiv(layout.planes, 8));
    // A dithered row must hold the row of ink that it becomes.
    layout.pixel_row_bytes =
        layout.dithered
            ? layout.row_bytes * 8 * layout.pixel_bytes
            : PageRowFormat(static_cast<size_t>(pixels.width), static_cast<size_t>(terms.row_alignment)).row_bytes;
  }
  int32_t rows = Saturate(BandBufferSize() / layout.row_bytes / static_cast<size_t>(layout.planes));
  if (terms.band_rows >= kBandRowMultiple) rows = std::min(rows, terms.band_rows);
  layout.band_rows = std::max(rows - rows % kBandRowMultiple, kBandRowMultiple);
  return layout;
}

// Clearing the drawn rows and turning them into the host's pixels.
uint64_t DeliveryWork(const Band& band, const BandLayout& layout) {
  const size_t bytes_per_unit = layout.dithered ? 16 : 64;
  const auto rows = static_cast<size_t>(std::ranges::count(band.drawn, true));
  return rows * layout.row_bytes * static_cast<size_t>(layout.planes) / bytes_per_unit;
}

// Every band above the last one is sent, with or without objects, so that the host keeps count of the rows.
RenderResult RenderCopy(PagePainter& painter, const BandLayout& layout, bool observed) {
  const bool uses_colour = CurrentPage().uses_colour;
  if (!BeginHostCopy(layout.page.height, uses_colour)) return RenderResult::kCancelled;
  painter.Rewind();
  for (RowSpan rows; rows.bottom < painter.end_row();) {
    rows = {rows.bottom, rows.bottom + std::min(layout.band_rows, layout.page.height - rows.bottom)};
    BandStartHook(rows.top);
    const Band band = painter.DrawBand(rows);
    // A band that lacks some of its marks is never sent.
    if (!ChargeDrawing(DeliveryWork(band, layout))) return RenderResult::kFailed;
    if (observed) BandRenderedHook({band.bits, band.plane_bytes()}, rows.top, rows.count());
    if (!SendBandToHost(band)) {
      LogDiagnostic(uses_colour ? "prColorBitMap failed" : "prBitMap failed");
      return RenderResult::kFailed;
    }
    PageProgressHook(MulDiv(rows.bottom, 100, layout.page.height));
  }
  // A page that has lost something on the way is never ended, so that no host takes it for whole.
  if (ErrorStatus() != 0) return RenderResult::kFailed;
  // A cancel here stops the next copy as it begins.
  EndHostCopy();
  return RenderResult::kDelivered;
}

RenderResult RenderInBands(Size pixels, int32_t copies) {
  const HostPageTerms terms = BeginHostPage(pixels, copies);
  const BandLayout layout = LayOutBands(pixels, terms);
  if (PageHandoffQueryHook() && PageHandoffHook()) return RenderResult::kDelivered;
  const bool observed = BandObserverQueryHook();
  if (observed) BeginBandObserverHook(Saturate(layout.row_bytes), 1, DeviceResolution());

  PagePainter painter(GetDisplayList(), layout);
  RenderResult result = RenderResult::kDelivered;
  for (int32_t copy = 0; copy < terms.copies && result == RenderResult::kDelivered; ++copy) {
    if (copy > 0) NoteNextCopy();
    result = RenderCopy(painter, layout, observed);
  }
  if (observed) PageRenderedHook();
  return result;
}

// A host that draws the paths itself has the page walked once, as one band that is not delivered.
RenderResult RenderForVectorHost(Size pixels) {
  BandLayout layout = LayOutBands(pixels, {});
  layout.band_rows = pixels.height;
  PagePainter painter(GetDisplayList(), layout);
  painter.Rewind();
  painter.DrawBand({0, pixels.height});
  return RenderResult::kDelivered;
}

}  // namespace

RenderResult RenderPage(Size page, int32_t quarter_turns, int32_t copies) {
  const Size pixels = PagePixels(TurnObjects(page, quarter_turns));
  RegisterObjects();
  if (GetSettings().overlap_reorder_mode != kNeverReorder && OverlapReorderHook()) ReorderOverlaps();

  const RenderResult result =
      HostVectorModeHook() ? RenderForVectorHost(pixels) : RenderInBands(pixels, std::max(copies, 1));
  PageProgressHook(100);
  return result;
}

void SetPageScaleFlag(bool flag) { page_scale_flag = flag; }

void ResetPageGraphics() {
  ResetTextRun();
  EndPath();
  DeleteDisplayList();
  ResetClipTable();
  SetCurrentBrush(kDefaultBrush);
  SetHostCancelled(false);
}

}  // namespace kvx
