// What ends a page, and the rules, fills, macros and overlays on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_host.h"

namespace kvx::test {
namespace {

using testing::ElementsAre;

// `rest` follows a move to the origin and the choice of a rectangle of 4 x 2 dots.
std::string Job(std::string_view rest) { return Pcl("~*p0x0Y~*c4a2B").append(Pcl(rest)); }

// Returns one box per printed page, in page order, so one matcher checks both the number of pages
// and the place of their ink. A page without ink gives an empty box and still counts.
std::vector<Box> InkBoxes(std::string_view job) {
  std::vector<Box> boxes;
  for (const Page& page : Print(job)) boxes.push_back(page.InkBox());
  return boxes;
}

constexpr Box kAtOrigin = {kOriginX, kOriginY, 4, 2};

TEST(Pages, OnlyAMarkedPageIsEjected) {
  // The number is how many pages come out. 999 is not taken as a size, so B and C share a page. 3X
  // prints A three times and the reset puts B back to one copy: 3 + 1 = 4. With 2F a page holds
  // two lines, so B falls on the next.
  const std::pair<const char*, size_t> cases[] = {
      {"\f\f~E~&l1o26a2H  ", 0}, {"~*c1P\f", 0},       {"A\fB\f~E", 2},         {"A~EB~%-12345X", 2},
      {"A~%12345XB", 1},         {"A~&l1OB~&l1OC", 2}, {"A~&l26AB~&l999AC", 2}, {"A~&l0HB~&l66PC~&b1MD~&a0GE", 5},
      {"~&l2FA\n\nB", 2},        {"~&l3XA~EB", 4},     {"~%0BPD99,99~EA", 2},
  };
  for (const auto& [job, pages] : cases) EXPECT_EQ(Print(Pcl(job)).size(), pages) << job;
}

TEST(Pages, ASetupCommandAppliesToTheNextPage) {
  const std::vector<Page> pages = Print(Job("~*c0P~&l26A~*p0x0Y~*c0P~&l1O~*p0x0Y~*c0P~&l0o2a200P~*c0P"));
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].rows, 3300);
  EXPECT_EQ(pages[1].rows, 3507);
  EXPECT_EQ(pages[1].InkBox(), (Box{71, 150, 4, 2}));
  EXPECT_EQ(pages[2].InkBox(), (Box{150, 3444, 2, 4}));
  EXPECT_EQ(pages[3].rows, 18 * 300);
}

// 24U shifts the page by 24 / 720 inch, 10 dots at 300 dpi, to the right on a front and to the
// left on a back. 1G after the third page, a front, skips its back, so the fourth is a front
// again.
TEST(Pages, LongEdgeDuplexMirrorsTheLeftRegistration) {
  const std::string square = "~*p0x0Y~*c0P";
  constexpr Box kFront = {kOriginX + 10, kOriginY, 4, 2};
  constexpr Box kBack = {kOriginX - 10, kOriginY, 4, 2};
  EXPECT_THAT(InkBoxes(Job("~&l1s24U" + square + "\f" + square + "\f" + square + "~&a1G" + square)),
              ElementsAre(kFront, kBack, kFront, kFront));
  EXPECT_THAT(InkBoxes(Job("~&l2s24U" + square + "\f" + square)), ElementsAre(kFront, kFront));
  // Selecting a side turns the sheet before the overlay has run.
  const std::string overlay_with_call = "~&f1y0X~&f1X~&f2y0X~&f1y3X~*p0x0Y~*c4a2b0P~&f1x4X";
  EXPECT_THAT(InkBoxes(Job("~&l1s24U" + overlay_with_call + square + "~&a1G")), ElementsAre(kFront));
}

TEST(Pages, ASideSelectionEndsAMarkedPageAndTurnsABlankSheet) {
  // The left registration shows the side; a blank page keeps the registration it began with.
  const std::string square = "~*p0x0Y~*c0P";
  // In the fourth case 2G makes the blank first page a back that still prints at +10, and the page
  // after it is then a front, again at +10. In the last, 0S leaves no backs.
  const std::pair<std::string, std::vector<int>> cases[] = {
      {square + "~&a2G" + square, {10, -10}},
      {square + "~&a0G" + square, {10, -10}},
      {"~&a1G" + square + "\f" + square, {10, -10}},
      {"~&a2G" + square + "\f" + square, {10, 10}},
      {square + "\f~&a2G" + square + "\f" + square, {10, -10, 10}},
      {square + "\f~&a1G" + square + "\f" + square, {10, -10, -10}},
      {"~&l0S" + square + "~&a2G" + square, {10, 10}},
  };
  for (const auto& [pages, offsets] : cases) {
    std::vector<int> shown;
    for (const Box& box : InkBoxes(Job("~&l1s24U" + pages))) shown.push_back(box.x - kOriginX);
    EXPECT_EQ(shown, offsets) << pages;
  }
}

TEST(Rectangles, AreCutAtTheLogicalPageAndNeverWrap) {
  // The corner is at 2390 + 75 = 2465 and 3000 + 150 = 3150. Of the huge sides only 10 columns and
  // 100 rows fit.
  EXPECT_THAT(InkBoxes(Job("~*p2390x3000Y~*c2147483647a99999999999b0P")), ElementsAre(Box{2465, 3150, 10, 100}));
  EXPECT_THAT(InkBoxes(Job("~&l26214.4U~*c0P")), ElementsAre(Box{}));
}

TEST(Rectangles, TakeTheirFill) {
  // A tile of 2 x 2 with the rows 10 and 01. The pictures begin with a blank dot, so the tile is
  // not laid from the rectangle's corner.
  const std::string checks = Block("*c", std::string("\0\0\1\0\0\2\0\2\x80\x40", 10));
  const std::pair<std::string, const char*> cases[] = {
      {"~*c0P~*c2a1b1P", "..##\n####\n"},
      {"~*c7G" + checks + "~*c4P", ".#.#\n#.#.\n"},
      {"~*c0P~*c7G" + checks + "~*v1O~*c4P", ".#.#\n#.#.\n"},
      {"~*c7G" + checks + "~*c2q4P", "####\n####\n"},
      {"~*c2a0P~*l85O~*c4a5P", "..##\n..##\n"},
      {"~*r3U~*v1S~*c0P~*v6S~*c1a0P", "CRRR\nCRRR\n"},
      {"~*r3U~*v1S~E~*p0x0Y~*c4a2b0P", "####\n####\n"},
  };
  for (const auto& [commands, picture] : cases) EXPECT_EQ(PrintPage(Job(commands)).Picture(kAtOrigin), picture);
  EXPECT_EQ(PrintPage(Job("~*c80a80b25g2P")).InkCount(), 80 * 80 / 4);
}

TEST(Rectangles, CoverTheTextThatCameBefore) {
  EXPECT_EQ(PrintPage(Pcl("~*p0x100Yg~*p0X~*c60a60b1P")).InkCount({0, 250, 200, 30}), 0);
}

TEST(Macros, NestThreeDeepAndResumeACombinedSequence) {
  // The macro calls itself as its last step. Each level draws 4 dots and moves on by 4, so a box
  // 12 wide means that the fourth level was refused.
  EXPECT_THAT(InkBoxes(Job("~&f1y0X~*c0P~*p+4X~&f2X~&f1X~&f2X")), ElementsAre(Box{kOriginX, kOriginY, 12, 2}));
  // 1S pops the position that 0S pushed, which undoes the macro's move of 99. What follows 2x in
  // the same sequence must therefore still run after the macro.
  EXPECT_THAT(InkBoxes(Job("~&f1y0x0S~*p+99X~&f1x10x2x1S~*c0P")), ElementsAre(kAtOrigin));
}

TEST(Macros, KeepDataBlocksWholeAndCannotResetOrDelete) {
  // The raster row is itself the five bytes that end a macro, and they must be stored as data.
  // Their set bits run from column 3 to column 36, hence 34 wide. The second call adds a second
  // row only if ~E left the image open and 6X did not delete the macro.
  const std::string body = "~*t300R~*r1A" + Block("*b", Pcl("~&f1X")) + "~E~&f6X";
  const Page page = PrintPage(Job("~&f0X" + body + "~&f1X~&f2X~&f2X"));
  EXPECT_EQ(page.InkBox(), (Box{kOriginX + 3, kOriginY, 34, 2}));
}

TEST(Macros, OnlyPermanentOnesSurviveAReset) {
  const std::string define = "~&f1y0X~*p0x0Y~*c4a2b0P~&f1X";
  EXPECT_THAT(InkBoxes(Job(define + "~E~&f1y2X")), ElementsAre());
  EXPECT_THAT(InkBoxes(Job(define + "~&f10X~E~&f1y2X")), ElementsAre(kAtOrigin));
  EXPECT_THAT(InkBoxes(Job(define + "~&f10x8x2X")), ElementsAre());
}

TEST(Overlay, IsDrawnWithDefaultsHoweverThePageEnds) {
  // The white pattern, the finer units and the turned direction are set after the macro, so the
  // box stays at the origin only if the overlay starts from defaults.
  const std::string overlay = "~&f1y0X~*p0x0Y~*c4a2b0P~&f1x4X~*v1T~&u600D~&a90P~*c0a0b0P";
  for (const char* ending : {"", "\f", "~E", "~&l26A", "~%-12345X@PJL EOJ\r\n", "~%0BPU", "~&f2y0Xunended"}) {
    EXPECT_THAT(InkBoxes(Job(overlay + ending)), ElementsAre(kAtOrigin)) << ending;
  }
  EXPECT_THAT(InkBoxes(Job(overlay + "\f\f~&f5X\f")), ElementsAre(kAtOrigin, kAtOrigin));
}

TEST(Overlay, IsLeftOutWhenAMacroEndsThePage) {
  const std::string overlay = "~&f1y0X~*p0x0Y~*c4a2b0P~&f1x4X";
  constexpr Box kAside = {kOriginX + 300, kOriginY + 300, 4, 2};
  // Had the overlay been drawn, the box would reach back to the origin.
  EXPECT_THAT(InkBoxes(Job(overlay + "~&f2y0X\f~&f1X~*p300x300Y~*c0P~&f2y2X")), ElementsAre(kAside));
  EXPECT_THAT(InkBoxes(Job(overlay + "~&f2y0X~&l1O~&f1X~*p300x300Y~*c0P~&f2y3X")), ElementsAre(kAside));
}

TEST(Overlay, MayBeAWholeJobWithItsPjl) {
  const std::string form = "~%-12345X@PJL ENTER LANGUAGE = PCL\r\n~E~*p0x0Y~*c4a2b0P~E~%-12345X";
  EXPECT_THAT(InkBoxes(Job("~&f0X" + form + "~&f1x4X~*c0P~%-12345X@PJL EOJ\r\n")), ElementsAre(kAtOrigin));
}

}  // namespace
}  // namespace kvx::test
