// Whether the page has marks, and how a command ends it: first the overlay, then the page, then the command's own work.
#pragma once

#include <cstdint>

namespace kvx {

// What is left to do once the page is out.
enum class PageEndAction {
  kEject,
  kReset,
  kOrientation,
  kPageSize,
  kPaperSource,
  kPageLength,
  kPageSide,  // the value counts the pages to end
  kEndOfData,
  kMonochromeMode,
};

void ResetPageEnd();

void PclMarkPage();
bool PclPageMarked();

// Puts the text run, underline and raster image that are being built on the page.
void PclEndPendingMarks();

// Ignored inside the overlay.
void PclRequestPageEnd(PageEndAction action, int32_t value = 0);
// Stops the byte loop, so that the page is output.
void SignalPageEnd();
void PclAfterPageEject();

// At the end of the data: ends a marked page. True when the overlay has yet to be read.
bool PclFinishPageContent();

}  // namespace kvx
