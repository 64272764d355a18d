/*
 * Checks where cursor coordinates land on the sheet in four orientations and four print
 * directions, and how page sizes are looked up or made. The geometry is shared state: each pass
 * sets the orientation, then the direction, and only then reads the page and maps points through
 * it.
 */
#include "page/page_geometry.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

constexpr int32_t kLetter = 2;

TEST(PageGeometry, PutsTheCursorOriginInTheRightCornerOfTheSheet) {
  // Letter is 15300 x 19800 dots; the logical page is inset by 450 upright and by 360 on its side.
  constexpr Point kOrigins[4][4] = {
      {{450, 0}, {450, 19800}, {14850, 19800}, {14850, 0}},
      {{0, 19440}, {15300, 19440}, {15300, 360}, {0, 360}},
      {{14850, 19800}, {14850, 0}, {450, 0}, {450, 19800}},
      {{15300, 360}, {0, 360}, {0, 19440}, {15300, 19440}},
  };
  SetRegistrationOffset({});
  for (int32_t orientation = 0; orientation < 4; ++orientation) {
    for (int32_t direction = 0; direction < 4; ++direction) {
      SCOPED_TRACE(testing::Message() << "orientation " << orientation << ", direction " << direction);
      PclComputeOrientationTransform(LookupPageSize(kLetter), orientation);
      PclComputeDirectionTransform(direction);
      const PageGeometry& page = GetPageGeometry();
      EXPECT_EQ(CursorToDevice({}), kOrigins[orientation][direction]);
      // The far corner for one direction is the near corner for the opposite one: at orientation
      // 0, direction 0 it is entry 2, {14850, 19800}.
      EXPECT_EQ(CursorToDevice({page.right_limit, page.length_limit}), kOrigins[orientation][(direction + 2) % 4]);
      EXPECT_EQ(page.direction.Invert(PclDeviceToLogical(CursorToDevice({400, 800}))), (Point{400, 800}));

      const Rect printable = RectFromPoints(CursorToDevice({page.printable.left, page.printable.top}),
                                            CursorToDevice({page.printable.right, page.printable.bottom}));
      EXPECT_EQ(printable, (Rect{300, 300, 14700, 19200}));
    }
  }
}

TEST(PageSizes, UnknownCodesAreLetterAndTinySheetsHaveNoSideMargins) {
  EXPECT_FALSE(IsKnownPageSize(0));
  EXPECT_EQ(LookupPageSize(0).code, kLetter);
  EXPECT_EQ(MakeCustomPageSize(101, 5000, 5000).portrait_logical_width, 5000);
  // On its side, 9000 loses 1440 at each end, which leaves 6120; the 5000 above stays whole.
  EXPECT_EQ(MakeCustomPageSize(101, 9000, 9000).landscape_logical_width, 6120);
}

}  // namespace
}  // namespace kvx
