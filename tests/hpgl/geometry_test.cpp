/*
 * Checks the geometry beneath the plotter as pure functions, without a page or a job: arcs cut
 * into chords, lines clipped to a window, and the direction and placing of labels. Expected values
 * are mostly worked out by hand, but clipping is also compared with a brute-force sampling of
 * random segments.
 */
#include "hpgl/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "hpgl/clipping.h"
#include "hpgl/label_layout.h"

namespace kvx {
namespace {

// Y grows upwards, so top is greater than bottom.
constexpr HpglWindow kWindow{.left = 0, .top = 8, .right = 10, .bottom = 0};

TEST(Arc, IsCutIntoChordsWithNoSliverAtTheEnd) {
  const struct {
    double sweep, chord;
    size_t chords;
  } cases[] = {{90, 5, 18}, {-90, 5, 18}, {90, 0.2, 18}, {90, 181, 18}, {12, 5, 3}, {10.1, 5, 2}, {720, 0.5, 1440}};
  // A remainder becomes a shorter last chord unless it is tiny: 12 by 5 gives three chords, 10.1
  // by 5 only two. Chord angles of 0.2 and 181 are out of range and count as 5. The starting point
  // isn't in the result.
  for (const auto& c : cases) {
    const auto points = ArcChords({{100, 0}, {}, c.sweep, c.chord});
    ASSERT_EQ(points.size(), c.chords) << c.sweep << " by " << c.chord;
    EXPECT_TRUE(AreWithin(points.back(), PolarPoint({}, c.sweep, 100), 1e-6));
  }
  EXPECT_TRUE(ArcChords({{100, 0}, {}, 0}).empty());
  EXPECT_TRUE(ArcChords({{5, 5}, {5, 5}, 90}).empty());
}

TEST(Arc, OfEndlessSweepGoesRoundOnceAndEndsInTheRightPlace) {
  // Whole turns beyond the first are dropped, which bounds the number of points: 450 degrees at
  // the default 5 make 90.
  const auto points = ArcChords({{100, 0}, {}, 360 * 5e6 + 90});
  ASSERT_EQ(points.size(), (360 + 90) / 5);
  EXPECT_TRUE(AreWithin(points.back(), {0, 100}, 0.001));
}

TEST(Arc, ThroughThreePointsPassesTheMiddleOneWhereverItLies) {
  const auto on_circle = [](int degrees) { return PolarPoint({30, -20}, degrees, 100); };
  for (int start = 7; start < 360; start += 50) {
    // The middle point settles the direction. With a sweep of 340 the end lies only 20 degrees
    // behind the start, yet the arc must go the long way round.
    for (const int sweep : {-340, -200, -90, 90, 200, 340}) {
      for (const int tenths : {1, 5, 9}) {
        const auto arc =
            ArcThrough(on_circle(start), on_circle(start + sweep * tenths / 10), on_circle(start + sweep), 5);
        ASSERT_TRUE(arc);
        EXPECT_NEAR(arc->sweep_degrees, sweep, 0.01) << start << ", " << tenths;
      }
    }
  }
}

// Ends on a small grid often lie on an edge or a corner, and lines along one.
TEST(Clipping, KeepsJustThePointsThatAreInTheWindow) {
  constexpr int kSteps = 256;
  std::mt19937 dice(1);
  const auto random_point = [&] { return HpglPoint{dice() % 9 * 2.0 - 4, dice() % 9 * 2.0 - 4}; };
  for (int round = 0; round < 3000; ++round) {
    const HpglSegment segment{random_point(), random_point()};
    // Coordinates are even numbers from -4 to 12 and the step count is a power of two, so samples
    // are exact and one on an edge counts as inside. A step is at most 16 / 256 = 0.0625 on each
    // axis, which the tolerance of 0.07 below allows for.
    const HpglPoint step = 1.0 / kSteps * (segment.to - segment.from);
    std::vector<HpglPoint> inside;
    for (int i = 0; i <= kSteps; ++i) {
      if (kWindow.Contains(segment.from + i * step)) inside.push_back(segment.from + i * step);
    }
    const auto visible = HpglClipSegment(segment, kWindow);
    // A segment that only touches the window may yield nothing or a single point; both are
    // accepted.
    if (inside.empty() || inside.front() == inside.back()) {
      EXPECT_TRUE(!visible || AreWithin(visible->from, visible->to, 1e-9)) << round;
      continue;
    }
    ASSERT_TRUE(visible) << round;
    EXPECT_TRUE(AreWithin(visible->from, inside.front(), 0.07) && AreWithin(visible->to, inside.back(), 0.07)) << round;
  }
}

TEST(Clipping, KeepsTheSlopeOfALineFromVeryFarAway) {
  const auto visible = HpglClipSegment({{2e30, 1e30}, {0, 0}}, kWindow);
  ASSERT_TRUE(visible);
  EXPECT_TRUE(AreWithin(visible->from, {10, 5}, 1e-9));
}

TEST(Clipping, BendsALineAroundTheCornersItPasses) {
  EXPECT_EQ(BendsIntoWindow({{-5, 2}, {15, 6}}, kWindow), (std::vector<HpglPoint>{{0, 3}, {10, 5}}));
  // This line passes above the window. Held to its edges, it bends at y = 8, at x = 0 and at x =
  // 10; the first two fall on the same corner and both are kept.
  EXPECT_EQ(BendsIntoWindow({{-20, 4}, {20, 44}}, kWindow), (std::vector<HpglPoint>{{0, 8}, {0, 8}, {10, 8}}));
}

// Degrees lose their fraction before a negative angle is turned positive: 26.57 gives 26, and
// -26.57 gives -26 + 360 = 334.
TEST(LabelLayout, ReducesADirectionToWholeNumbersAndDegrees) {
  const struct {
    HpglPoint direction;
    Point ratio;
    int32_t degrees;
  } cases[] = {{{2000, 1000}, {2, 1}, 26}, {{0, 0.3}, {0, 1}, 90},       {{0.707, 0.707}, {1, 1}, 45},
               {{-4, 0}, {-1, 0}, 180},    {{0.5, -0.25}, {2, -1}, 334}, {{0, -1}, {0, -1}, 270},
               {{0, 0}, {0, 0}, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(HpglReduceRatio(c.direction), c.ratio) << c.degrees;
    EXPECT_EQ(HpglLabelAngle(c.ratio), c.degrees);
  }
}

TEST(LabelLayout, PlacesALineByItsOrigin) {
  // Origins from 11 push the label out by a quarter of its height as well: 18 moves it by the
  // width of 100 and another 10. Numbers that are no origin leave it in place.
  const std::pair<int32_t, Point> cases[] = {{1, {0, 0}},     {5, {-50, 20}},   {9, {-100, 40}}, {11, {10, -10}},
                                             {16, {-50, 50}}, {18, {-110, 20}}, {21, {0, 0}},    {-3, {0, 0}}};
  for (const auto& [origin, offset] : cases) EXPECT_EQ(HpglLabelOffset(origin, 100, 40), offset) << origin;
}

}  // namespace
}  // namespace kvx
