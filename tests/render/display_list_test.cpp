#include "render/objects/object.h"

#include <gmock/gmock.h>

#include <vector>

namespace kvx {
namespace {

using testing::ElementsAre;

constexpr Size kPage = {5100, 6600};

std::vector<int32_t> Markers(const CTextObject& object) {
  std::vector<int32_t> markers;
  for (const TextEntry& entry : object.text.entries()) {
    if (entry.is_marker) markers.push_back(entry.value);
  }
  return markers;
}

TEST(TextBuffer, CountsItsRoomInWordsWithTheTwoHighestCodesTakingThree) {
  CTextBuf text;
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(text.AddChar('A', 30));
  // 2046 words are used: a character needs three free ones, a marker two.
  EXPECT_TRUE(text.IsFull());
  EXPECT_FALSE(text.AddChar('A', 30));
  EXPECT_TRUE(text.AddMarker(900));
  EXPECT_FALSE(text.AddMarker(900));
  EXPECT_EQ(text.char_count(), 1023);

  text.Clear();
  for (int i = 0; i < 682; ++i) ASSERT_TRUE(text.AddChar(0xFFFE, 30));
  EXPECT_TRUE(text.IsFull());  // 2046 words again
  EXPECT_FALSE(text.AddChar('A', 30));
  EXPECT_EQ(text.entries().back().code, 0xFFFE);
  EXPECT_FALSE(text.entries().back().is_marker);
}

TEST(DisplayObjects, AQuarterTurnMovesTheBoxAndTheAnchor) {
  CRectObject rule;
  rule.anchor = {100, 200};
  SetObjectBounds(rule, {300, 50});
  rule.Rotate({kPage});
  EXPECT_EQ(rule.direction, 1);
  EXPECT_EQ(rule.anchor, (Point{kPage.height - 200, 100}));
  EXPECT_EQ(rule.bounds, (Rect{kPage.height - 250, 100, 50, 300}));

  rule.Rotate({{kPage.height, kPage.width}, 3});
  EXPECT_EQ(rule.direction, 0);
  EXPECT_EQ(rule.anchor, (Point{100, 200}));
  EXPECT_EQ(rule.bounds, (Rect{100, 200, 300, 50}));
}

// What a job puts far off the page stays off it, however the page is turned and registered.
TEST(DisplayObjects, FarObjectsStayFarThroughTurnsAndRegistration) {
  for (const int32_t far : {INT32_MAX - 10, INT32_MIN + 10}) {
    CRectObject rule;
    rule.anchor = {far, 100};
    SetObjectBounds(rule, {INT32_MAX, 50});
    Size page = kPage;
    for (int turn = 0; turn < 4; ++turn) {
      rule.Scale({{1000, 1000}, 200, 200});
      rule.Rotate({page});
      page = {page.height, page.width};
      const Rect& box = rule.bounds;
      const bool beside = box.x >= page.width || box.right() <= 0;
      const bool above_or_below = box.y >= page.height || box.bottom() <= 0;
      EXPECT_TRUE(beside || above_or_below) << far << ' ' << turn << ' ' << box.x << ',' << box.y;
      EXPECT_GE(box.width, 0);
      EXPECT_GE(box.height, 0);
    }
  }
}

// A marker is an x along even directions and a y along odd ones, so a turn makes it the other coordinate.
TEST(DisplayObjects, TextMarkersFollowTheirRunThroughEveryTurn) {
  CTextObject text;
  text.anchor = {1000, 2000};
  ASSERT_TRUE(text.text.AddChar('A', 40));
  ASSERT_TRUE(text.text.AddMarker(1300));
  ASSERT_TRUE(text.text.AddChar('B', 40));

  struct Step {
    int32_t turn;
    int32_t direction;
    int32_t marker;
  };
  Size page = kPage;
  for (const Step step : {Step{1, 1, 1300}, {1, 2, kPage.width - 1300}, {3, 1, 1300}, {3, 0, 1300}}) {
    text.Rotate({page, step.turn});
    page = {page.height, page.width};
    EXPECT_EQ(text.direction, step.direction);
    EXPECT_THAT(Markers(text), ElementsAre(step.marker)) << step.turn << ' ' << step.direction;
  }
  EXPECT_EQ(text.anchor, (Point{1000, 2000}));
}

// Markers take the horizontal registration in every direction; the advances stay.
TEST(DisplayObjects, RegistrationMovesMarkersButNotAdvances) {
  for (const int32_t direction : {0, 1}) {
    CTextObject text;
    text.direction = direction;
    text.anchor = {1000, 2000};
    SetObjectBounds(text, {80, 40});
    ASSERT_TRUE(text.text.AddChar('A', 40));
    ASSERT_TRUE(text.text.AddMarker(1300));
    text.Scale({{10, 20}, 100, 100});
    EXPECT_EQ(text.anchor, (Point{1010, 2020}));
    EXPECT_EQ(text.bounds.x - AreaFromAnchor({1000, 2000}, {80, 40}, direction).x, 10);
    EXPECT_THAT(Markers(text), ElementsAre(1310));
    EXPECT_EQ(text.text.entries().front().value, 40);
  }

  CTextObject halved;
  ASSERT_TRUE(halved.text.AddMarker(1301));
  halved.anchor = {-1001, 2001};
  SetObjectBounds(halved, {99, 9});
  halved.Scale({{0, 0}, 50, 50});
  // Every product is cut toward zero, and the far edges are scaled too.
  EXPECT_EQ(halved.anchor, (Point{-500, 1000}));
  EXPECT_EQ(halved.bounds, (Rect{-500, 1000, 49, 5}));
  EXPECT_THAT(Markers(halved), ElementsAre(650));
}

}  // namespace
}  // namespace kvx
