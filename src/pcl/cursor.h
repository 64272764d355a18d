// Where the next mark goes, and the commands that move it there.
#pragma once

#include <cstdint>

#include "pcl/environment.h"
#include "pcl/escape_value.h"

namespace kvx {

struct Cursor {
  Point position;  // 1/7200 inch, in print-direction space
  // Until it has moved or text is set, it follows the top margin and the line spacing.
  bool used = false;
};

Cursor& GetCursor();
// Also empties the cursor stack.
void ResetCursor();
// In internal dots.
Point PclGetCursorDevice();

// To the start of the first line, unused.
void HomeCursor();
void HomeCursorIfUnused();
// To a point of the logical page, or as near as the cursor can go.
void MoveCursorToPagePoint(Point logical);
Point CursorOnPage();

// An unsigned position counts from the left edge of the logical page, but from the top margin.
void PclSetHorizontalPosition(Measure measure, const EscapeValue& value);
void PclSetVerticalPosition(Measure measure, const EscapeValue& value);
void PclLineFeed();
void PclHalfLineFeed();
// 0 pushes, 1 pops.
void PclPushPopCursor(int32_t operation);
void PclSetPrintDirection(int32_t degrees);

}  // namespace kvx
