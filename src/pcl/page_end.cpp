#include "pcl/page_end.h"

#include <utility>

#include "hpgl/hpgl.h"
#include "page/records.h"
#include "pcl/graphics/hpgl_mode.h"
#include "pcl/graphics/raster_commands.h"
#include "pcl/macros.h"
#include "pcl/page_setup.h"
#include "pcl/reset.h"
#include "pcl/text/font_commands.h"
#include "pcl/text/text.h"
#include "pcl/text/underline.h"

namespace kvx {
namespace {

struct PageEndRequest {
  PageEndAction action = PageEndAction::kEject;
  int32_t value = 0;
};

PageEndRequest request;

void Apply(PageEndRequest deferred) {
  switch (deferred.action) {
    case PageEndAction::kReset: PclResetEnvironment(true); break;
    case PageEndAction::kOrientation: PclApplyOrientation(deferred.value); break;
    case PageEndAction::kPageSize: PclApplyPageSize(deferred.value, false); break;
    case PageEndAction::kPaperSource: PclApplyPaperSource(deferred.value); break;
    case PageEndAction::kPageLength: PclApplyPageLength(deferred.value); break;
    case PageEndAction::kMonochromeMode: PclApplyMonochromeMode(deferred.value); break;
    case PageEndAction::kPageSide:
      if (deferred.value > 1) PclRequestPageEnd(PageEndAction::kPageSide, deferred.value - 1);
      break;
    case PageEndAction::kEject:
    case PageEndAction::kEndOfData: break;
  }
}

}  // namespace

void ResetPageEnd() { request = {}; }

void PclMarkPage() {
  if (std::exchange(CurrentPage().marked, true)) return;
  if (NotePageStart()) ReselectBothFonts();
}

bool PclPageMarked() { return CurrentPage().marked || CurrentPage().ended; }

void PclEndPendingMarks() {
  PclEndTextRun();
  PclFlushUnderline();
  PclImplicitEndRaster();
}

void PclRequestPageEnd(PageEndAction action, int32_t value) {
  if (IsOverlayRunning()) return;
  // A line feed or half line feed can end the page from inside an image or an underline.
  PclEndPendingMarks();
  request = {action, value};
  if (!IsMacroRunning() && HasOverlay()) {
    RunOverlay();
  } else {
    SignalPageEnd();
  }
}

void SignalPageEnd() {
  CurrentPage().ended = true;
  HpglResetPageState();
}

void PclAfterPageEject() {
  CurrentPage().marked = false;
  TurnSheet();
  if (std::exchange(CurrentPage().ended, false)) Apply(request);
}

bool PclFinishPageContent() {
  PclEnterPclMode(0);
  PclEndPendingMarks();
  AbandonOpenMacros();
  if (CurrentPage().marked && !CurrentPage().ended) PclRequestPageEnd(PageEndAction::kEndOfData);
  return IsOverlayRunning();
}

}  // namespace kvx
