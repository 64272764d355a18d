#include "pcl/page_setup.h"

#include <algorithm>

#include "fonts/font_devices.h"
#include "pcl/cursor.h"
#include "pcl/environment.h"
#include "pcl/graphics/fills.h"
#include "pcl/macros.h"
#include "pcl/page_end.h"
#include "pcl/text/font_commands.h"
#include "render/colour/colour.h"
#include "runtime/hooks.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

constexpr int32_t kHalfInch = kPclUnitsPerInch / 2;
constexpr int32_t kMaxPageLength = 18 * kPclUnitsPerInch;
constexpr int32_t kMaxCopies = 32767;

// Not part of the environment: a called macro does not give it back.
struct Stationery {
  bool back_side = false;
  bool mirrored = false;  // whether the left registration is negated; the side may turn before the page is out
  int32_t copies = 1;
};

Stationery stationery;

PageSizeInfo SheetOf(int32_t code) {
  const PageOverrides& overrides = GetPageOverrides();
  if (!overrides.HasCustomPage()) return LookupPageSize(code);
  return MakeCustomPageSize(code, overrides.custom_page.width, overrides.custom_page.height);
}

void UseSheet(const PageSizeInfo& sheet) {
  Environment().page.size_code = sheet.code;
  PclComputeOrientationTransform(sheet, Environment().page.orientation);
}

void UpdateRegistration() {
  const PageSetup& page = Environment().page;
  SetRegistrationOffset({stationery.mirrored ? -page.left_offset : page.left_offset, page.top_offset});
}

// Long-edge binding shifts the two sides of a sheet opposite ways.
void RegisterForCurrentSide() {
  stationery.mirrored = Environment().page.duplex == Duplex::kLongEdge && stationery.back_side;
  UpdateRegistration();
}

void ComputeDirection() {
  PclComputeDirectionTransform(Environment().print_direction);
  SetFontOrientationIndex(PclGetTotalDirection());
  TurnFontSelections();
}

// Whether the change has to wait for the end of the page, which has then been asked for.
bool DeferredToNextPage(PageEndAction action, int32_t value) {
  PclEndPendingMarks();
  if (!PclPageMarked()) return false;
  PclRequestPageEnd(action, value);
  return true;
}

Margins DefaultMargins(Size page) {
  const int32_t top = page.height >= kHalfInch ? kHalfInch : 0;
  int32_t length = page.height - top;
  if (length > kHalfInch) length -= kHalfInch;
  const int32_t wanted = BoundLength(int64_t{GetDefaultTextLength()} * Environment().spacing.vmi);
  if (wanted != 0) length = std::min(length, wanted);
  return {{.top = top, .left = 0, .bottom = top + length, .right = page.width}};
}

}  // namespace

void PclSetPageSize(int32_t code) {
  if (IsKnownPageSize(code) && !DeferredToNextPage(PageEndAction::kPageSize, code)) PclApplyPageSize(code, true);
}

void PclSetOrientation(int32_t orientation) {
  if (orientation > 3 || orientation == Environment().page.orientation) return;
  if (!DeferredToNextPage(PageEndAction::kOrientation, orientation)) PclApplyOrientation(orientation);
}

void PclSetPageLength(const EscapeValue& lines) {
  const int32_t vmi = Environment().spacing.vmi;
  if (vmi == 0) return;
  const int32_t length = EscapeValueScaled(vmi, lines);
  if (!DeferredToNextPage(PageEndAction::kPageLength, length)) PclApplyPageLength(length);
}

void PclSetPaperSource(int32_t source) {
  PageNoteHook(PageNote::kPaperSource, source);
  if (DeferredToNextPage(PageEndAction::kPaperSource, source)) return;
  if (source != Environment().page.paper_source) PclApplyPaperSource(source);
}

void PclSetMonochromeMode(int32_t mode) {
  if (IsMacroRunning()) {
    PclEndPendingMarks();
  } else if (!DeferredToNextPage(PageEndAction::kMonochromeMode, mode)) {
    PclApplyMonochromeMode(mode);
  }
}

void PclSelectPageSide(int32_t side) {
  PageNoteHook(PageNote::kPageSide, side);
  if (side > 2) return;
  PclEndPendingMarks();
  const bool duplex = Environment().page.duplex != Duplex::kSimplex;
  if (!duplex && !PclPageMarked()) return;
  HomeCursor();

  const bool is_current_side = duplex && side == (stationery.back_side ? 2 : 1);
  if (GetPageOverrides().eject_blank_duplex_pages) {
    PclRequestPageEnd(PageEndAction::kPageSide, is_current_side ? 2 : 1);
    return;
  }
  // The end of a page turns the sheet. Turn it here to make up for a page that is not ejected: the other side of a
  // marked page, or this side when it is blank.
  const bool marked = PclPageMarked();
  if (marked == is_current_side) stationery.back_side = !stationery.back_side;
  if (marked) PclRequestPageEnd(PageEndAction::kPageSide, 1);
}

void PclSetCopies(int32_t copies) {
  if (copies >= 1 && copies <= kMaxCopies) stationery.copies = Environment().page.copies = copies;
}

int32_t PclGetCopies() { return stationery.copies; }

void PclSetDuplex(int32_t mode) {
  PageNoteHook(PageNote::kDuplex, mode);
  if (mode <= static_cast<int32_t>(Duplex::kShortEdge)) Environment().page.duplex = static_cast<Duplex>(mode);
}

void PclSetOutputBin(int32_t bin) {
  if (bin > 0) Environment().output_bin = bin;
}

void PclSetTopRegistration(const EscapeValue& decipoints) {
  Environment().page.top_offset = EscapeValueScaled(kPclUnitsPerDecipoint, decipoints);
  UpdateRegistration();
}

void PclSetLeftRegistration(const EscapeValue& decipoints) {
  Environment().page.left_offset = EscapeValueScaled(kPclUnitsPerDecipoint, decipoints);
  RegisterForCurrentSide();
}

void PclApplyPageSize(int32_t code, bool keep_cursor_used) {
  UseSheet(SheetOf(code));
  PclSetupPage(keep_cursor_used);
}

void PclApplyOrientation(int32_t orientation) {
  Environment().page.orientation = orientation;
  PclComputeOrientationTransform(GetPageGeometry().sheet, orientation);
  PclSetupPage(false);
}

void PclApplyPageLength(int32_t length) {
  if (GetPageOverrides().HasCustomPage() || length <= 2 * kUnprintableEdge) return;
  PageSizeInfo sheet = LookupPageSize(Environment().page.size_code);
  (IsSideways(PclGetOrientation()) ? sheet.width : sheet.height) = std::min(length, kMaxPageLength);
  UseSheet(sheet);
  PclSetupPage(true);
}

void PclApplyPaperSource(int32_t source) {
  HomeCursor();
  Environment().page.paper_source = source;
  PaperSourceHook(source);
}

void PclApplyMonochromeMode(int32_t mode) {
  if (mode > 1) return;
  SetMonochromeMode(mode == 1);
  PclRefreshBrush();
}

void TurnSheet() {
  stationery.back_side = Environment().page.duplex != Duplex::kSimplex && !stationery.back_side;
  RegisterForCurrentSide();
}

void PclResetPageSetup() {
  stationery = {.copies = GetDefaultCopies()};
  Environment().page = {.orientation = QuarterTurns(GetDefaultOrientation()),
                        .copies = GetDefaultCopies(),
                        .duplex = static_cast<Duplex>(GetDefaultDuplex())};
  const int32_t overridden_size = GetPageOverrides().page_size;
  UseSheet(SheetOf(overridden_size != 0 ? overridden_size : GetDefaultPageSize()));
  UpdateRegistration();
}

void PclSetupPage(bool keep_cursor_used) {
  PclEnvironment& environment = Environment();
  const Size page = GetPageGeometry().logical_size;
  environment.margins = DefaultMargins(page);
  environment.print_direction = 0;
  ComputeDirection();

  const bool cursor_used = keep_cursor_used && GetCursor().used;
  HomeCursor();
  GetCursor().used = cursor_used;

  environment.picture_frame = {.anchor = {0, kHalfInch},
                               .size = {page.width, page.height - 2 * kHalfInch},
                               .logical_page = page,
                               .run_in = environment.picture_frame.run_in,
                               .changed = true};
}

void PclUpdatePrintDirection(int32_t direction) {
  Edges& margins = Environment().margins;
  const Edges on_page = PclMarginsToPage(margins);
  Environment().print_direction = direction;
  ComputeDirection();
  margins = PclMarginsFromPage(on_page);
}

void PclRestorePageGeometry() {
  PclComputeOrientationTransform(GetPageGeometry().sheet, Environment().page.orientation);
  ComputeDirection();
  UpdateRegistration();
}

}  // namespace kvx
