// The current page's three spaces and the way from each to the next:
//
//   print-direction space   the cursor's: x along the line, y down the lines      1/7200 inch
//   logical page            the same for print direction 0                        1/7200 inch
//   device                  the upright sheet, from its top left corner           internal dots
#pragma once

#include <optional>

#include "page/page_sizes.h"
#include "page/transform.h"
#include "page/units.h"

namespace kvx {

// The four edges of an area, in 1/7200 inch.
struct Edges {
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;

  bool operator==(const Edges&) const = default;
};

struct PageGeometry {
  PageSizeInfo sheet;
  Size logical_size;
  QuarterTurnTransform orientation;  // logical page to sheet
  QuarterTurnTransform direction;    // print-direction space to logical page
  Point registration;                // the job's shift of the logical page on the sheet

  // In print-direction space.
  int32_t right_limit = 0;
  int32_t length_limit = 0;
  int32_t bottom_limit = 0;  // how far lines run without perforation skip
  Edges printable;
};

const PageGeometry& GetPageGeometry();

// After a change of sheet or orientation. The direction transform must be computed next.
void PclComputeOrientationTransform(const PageSizeInfo& sheet, int32_t orientation);
void PclComputeDirectionTransform(int32_t print_direction);
void SetRegistrationOffset(Point offset);

Point PclLogicalToDevice(Point logical);
Point PclDeviceToLogical(Point device);
Point CursorToDevice(Point cursor);

// Margins in print-direction space as margins on the logical page, and back.
Edges PclMarginsToPage(const Edges& edges);
Edges PclMarginsFromPage(const Edges& edges);

// A device point moved by `dots` along an axis of the logical page.
Point PclMoveAlongX(Point device, int32_t dots);
Point PclMoveAlongY(Point device, int32_t dots);

// The upright sheet.
Size PclGetPageSizeAt(int32_t units_per_inch);
int32_t PclGetOrientation();
// Orientation plus print direction.
int32_t PclGetTotalDirection();

struct PageOffsetScale {
  Point offset;
  int32_t x_percent = 100;
  int32_t y_percent = 100;
};

// The registration of the settings record, unless it changes nothing.
std::optional<PageOffsetScale> GetPageOffsetScale(int32_t units_per_inch);

}  // namespace kvx
