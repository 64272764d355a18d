#include "pcl/cursor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "pcl/graphics/raster_commands.h"
#include "pcl/page_end.h"
#include "pcl/page_setup.h"
#include "pcl/text/font_commands.h"
#include "pcl/text/text.h"
#include "pcl/text/underline.h"

namespace kvx {
namespace {

constexpr size_t kCursorStackDepth = 20;

struct CursorState {
  Cursor cursor;
  std::vector<Point> stack;  // on the logical page, so that an entry survives a change of print direction
};

CursorState state;

// The first baseline lies three quarters of a line below the top margin.
int32_t FirstBaseline() { return Environment().margins.top + 3 * Environment().spacing.vmi / 4; }

int32_t UnitOf(Measure measure, int32_t cell) {
  if (measure == Measure::kCells) return cell;
  return measure == Measure::kDecipoints ? kPclUnitsPerDecipoint : Environment().spacing.PclUnit();
}

void PclClampCursor() {
  Point& position = state.cursor.position;
  position.x = std::clamp(position.x, 0, GetPageGeometry().right_limit);
  position.y = std::clamp(position.y, 0, GetPageGeometry().length_limit);
}

void PclCheckPageOverflow() {
  const int32_t y = state.cursor.position.y;
  state.cursor.used = true;
  if (y <= Environment().margins.bottom) return;
  if (!Environment().spacing.perforation_skip && y <= GetPageGeometry().bottom_limit) return;
  state.cursor.position.y = FirstBaseline();
  if (PclPageMarked()) PclRequestPageEnd(PageEndAction::kEject);
}

void FeedLines(int32_t divisor) {
  const int32_t vmi = Environment().spacing.vmi;
  if (vmi == 0) return;
  PclEndTextRun();
  PclFlushUnderline();
  state.cursor.position.y = std::max(state.cursor.position.y + vmi / divisor, 0);
  PclCheckPageOverflow();
}

}  // namespace

Cursor& GetCursor() { return state.cursor; }

void ResetCursor() { state = {}; }

Point PclGetCursorDevice() { return CursorToDevice(state.cursor.position); }

void HomeCursor() { state.cursor = {{Environment().margins.left, FirstBaseline()}}; }

void HomeCursorIfUnused() {
  if (!state.cursor.used) HomeCursor();
}

void MoveCursorToPagePoint(Point logical) {
  state.cursor.position = GetPageGeometry().direction.Invert(logical);
  PclClampCursor();
}

Point CursorOnPage() { return GetPageGeometry().direction.Apply(state.cursor.position); }

void PclSetHorizontalPosition(Measure measure, const EscapeValue& value) {
  if (measure == Measure::kCells) PclRealizeCurrentFont();
  const int32_t hmi = Environment().spacing.hmi;
  const int32_t from = state.cursor.position.x;
  const int32_t target = EscapeValueScaled(UnitOf(measure, hmi), value) + (value.IsRelative() ? from : 0);
  if (target == from) return;

  PclUnderlineStart();
  SetMarginOverflow(false);
  state.cursor.position.x = std::clamp(target, 0, GetPageGeometry().right_limit);
  state.cursor.used = true;
  if (std::abs(state.cursor.position.x - from) > 2 * hmi) {
    PclEndTextRun();
  } else {
    ContinueTextRunAtCursor();
  }
}

void PclSetVerticalPosition(Measure measure, const EscapeValue& value) {
  const int32_t from = state.cursor.position.y;
  const int32_t origin = measure == Measure::kCells ? FirstBaseline() : Environment().margins.top;
  int32_t target = EscapeValueScaled(UnitOf(measure, Environment().spacing.vmi), value);
  target += value.IsRelative() ? from : origin;
  if (target == from) return;

  target = std::clamp(target, 0, GetPageGeometry().length_limit);
  SetMarginOverflow(false);
  PclEndTextRun();
  PclFlushUnderline();
  if (measure != Measure::kPclUnits || !TakeMoveAsBlankRows(target - from)) PclImplicitEndRaster();
  state.cursor.position.y = target;
  state.cursor.used = true;
}

void PclLineFeed() { FeedLines(1); }

void PclHalfLineFeed() { FeedLines(2); }

void PclPushPopCursor(int32_t operation) {
  if (operation == 0 && state.stack.size() < kCursorStackDepth) {
    state.stack.push_back(CursorOnPage());
  } else if (operation == 1 && !state.stack.empty()) {
    PclEndTextRun();
    if (GetPageGeometry().direction.Invert(state.stack.back()).y != state.cursor.position.y) PclFlushUnderline();
    MoveCursorToPagePoint(state.stack.back());
    state.stack.pop_back();
  }
}

void PclSetPrintDirection(int32_t degrees) {
  const int32_t direction = degrees / 90;
  if (degrees % 90 != 0 || direction > 3 || direction == Environment().print_direction) return;
  PclEndTextRun();
  PclFlushUnderline();
  const Point on_page = CursorOnPage();
  PclUpdatePrintDirection(direction);
  MoveCursorToPagePoint(on_page);
}

}  // namespace kvx
