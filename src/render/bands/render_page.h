// Draws the display list band by band and hands the page to the host.
#pragma once

#include <cstdint>

#include "runtime/geometry.h"

namespace kvx {

enum class RenderResult : uint16_t { kDelivered = 0, kFailed = 1, kCancelled = 0xFFFF };

// `page` is in internal dots, before it is turned clockwise by `quarter_turns`. The page's palette must have been
// built, and CurrentPage().uses_colour set. The objects are turned in place, so a page is rendered once.
RenderResult RenderPage(Size page, int32_t quarter_turns, int32_t copies);

// While it is set, a registration scales the page to nothing.
void SetPageScaleFlag(bool flag);

// At job start and shutdown: drops the objects, clip rectangles, pending text, unfinished path and cancel that an
// aborted job left behind.
void ResetPageGraphics();

}  // namespace kvx
