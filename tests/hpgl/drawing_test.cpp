/*
 * Runs short HP-GL/2 programs and compares the paths they leave on the page with a text form in
 * plotter units. ExpectPlots gives each program a fresh page, so no case depends on the one
 * before. The tests that enter a changed frame, reset the page or add objects directly work on the
 * same global plotter and display list, which is why they call StartPlot first.
 */
#include <gtest/gtest.h>

#include "hpgl/plotter.h"
#include "hpgl/scaling.h"
#include "hpgl/shapes.h"
#include "render/objects/display_list.h"
#include "render/objects/labels.h"

namespace kvx::test {
namespace {

// An SP that changes the pen splits the line at the current point, while repeating SP5 doesn't.
// Under SC0,508,0,508 a user unit is 1016 / 508 = 2 plotter units, so the relative 5,5 moves by
// 10.
TEST(Strokes, FollowThePen) {
  ExpectPlots({
      {"PA100,100;PD;PR10,0,10,0;PU0,10;PD0,10", "100,100 110,100 120,100 / 120,110 120,120"},
      {"PA5,5;PD;PU;PA6,6", ""},
      {"PA50,50;IN;PD9,9", "0,0 9,9"},
      {"PA50,50;PD;DF;PA60,60;PD70,70", "60,60 70,70"},
      {"PD1,1;SP5;PD2,2;SP5;PD3,3", "0,0 1,1 / 1,1 2,2 3,3"},
      {"PA50,50;SC0,508,0,508;PR;PD5,5", "50,50 60,60"},
      {"PM0;PM1;PA30,30;PD40,30,40,40;PM2;PD50,50", "30,30 50,50"},
      {"PD10,10;PM0;PM2;PD20,20", "0,0 10,10 / 10,10 20,20"},
  });
}

// DF stops the drawing but leaves the pen down for the instructions that lift it and put it down again.
TEST(Strokes, AfterDefaultsDrawAgainOnceAnInstructionPutsThePenBackDown) {
  // Pen 1 is already selected, so SP1 restarts nothing, while SP2 does. An SP2 between PM0 and PM2
  // doesn't restart the drawing either.
  ExpectPlots({
      {"PA50,50;PD;DF;SP2;PA60,60", "50,50 60,60"},
      {"PA50,50;PD;DF;CI10,90;PA60,60", "60,50 50,60 40,50 50,40 60,50 / 50,50 60,60"},
      {"PA50,50;PD;DF;SP1;PA60,60", ""},
      {"PA50,50;PD;DF;PM0;PM2;SP2;PA60,60", "50,50 60,60"},
      {"PA50,50;PD;DF;PM0;SP2;PM2;PA60,60", ""},
      {"PA50,50;PU;DF;SP2;CI10,90;PA60,60", "60,50 50,60 40,50 50,40 60,50"},
      // A rectangle is edged all the same, and leaves the pen as it found it.
      {"PA50,50;PD;DF;ER10,10;PA60,60", "50,50 60,50 60,60 50,60 50,50|"},
  });
}

// The line from 0,5 to 20,25 enters at 10,15 and leaves at 15,20. A window set while SC is on is
// kept in user units, so IP5,5 shifts 10..20 to 15..25; a later SC pins it to the plotter units it
// had. An IW with two numbers is ignored.
TEST(Strokes, AreCutAtTheWindow) {
  ExpectPlots({
      {"PA1000,0;PD2000,0,2000,500,500,500", "1000,0 1016,0 / 1016,500 500,500"},
      {"IW10,10,20,20;PA0,5;PD20,25", "10,15 15,20"},
      {"IW20,20,10,10;PA10,15;PD20,25", "10,15 15,20"},
      {"IW10,10,20,20;PA0,20;PD20,20,20,0", "10,20 20,20 20,10"},
      {"SC0,0.7,0,0.3;PA0,0.3;PD0.7,0.3,0.7,0", "0,1016 1016,1016 1016,0"},
      {"IW10,10,20,20;IW5,5;PD30,30;IW;PD40,40", "10,10 20,20 / 30,30 40,40"},
      {"IW-9,-9,-1,-1;PA-5,-5;PD30,30", ""},
      {"SC0,1,0,1,2;IW10,10,20,20;IP5,5;PD99,99", "15,15 25,25"},
      {"SC0,1,0,1,2;IW10,10,20,20;SC0,2,0,2,2;IP5,5;PD99,99", "10,10 20,20"},
      {"IW10,10,20,20;SC0,2,0,2,2;IP5,5;PD99,99", "10,10 20,20"},
  });
}

// Type 1 takes the smaller unit and centres the rest: min(400 / 10, 200 / 10) = 20, so x spans 200
// of 400 and starts at 100 + 100. Type 2 reads a factor after each minimum, hence 100 + 5 * 2 =
// 110 and 100 - 5 * 3 = 85. An IP with one point carries the second along, and a frame of no width
// gets one unit. Faulty SC, IP and RO instructions change nothing.
TEST(Scaling, MapsUserUnitsIntoTheFrame) {
  ExpectPlots({
      {"IP100,100,500,300;SC0,10,0,10;PU0,0;PD10,10", "100,100 500,300"},
      {"IP100,100,500,300;SC0,10,0,10,1;PU0,0;PD10,10", "200,100 400,300"},
      {"IP100,100,300,500;SC0,10,0,10,1,0,100;PU0,0;PD10,10", "100,300 300,500"},
      {"IP100,100,500,300;SC0,10,10,0,1;PU0,0;PD10,10", "200,300 400,100"},
      {"IP100,100;SC5,2,5,-3,2;PU5,5;PD10,10", "100,100 110,85"},
      {"IP100,100,100,500;IP200,0;SC0,1,0,1;PU0,0;PD1,1", "200,0 201,400"},
      {"IR25,50,75,100;SC0,1,0,1;PU0,0;PD1,1", "254,508 762,1016"},
      {"SC0,0,0,9;SC0,0,0,9,2;SC0,9,0,9,3;SC0,9,0,9,1,50;SC0,9,0;IP1,2,3;RO45;PD7,8", "0,0 7,8"},
      {"SC0,9,0,9;SC;PD7,8", "0,0 7,8"},
      {"RO90;PU0,0;PD100,10;PR;PD5,0", "1016,0 1006,100 1006,105"},
      {"RO180;PU0,0;PD100,10;PR;PD5,0", "1016,1016 916,1006 911,1006"},
      {"RO-90;PU0,0;PD100,10;PR;PD5,0", "0,1016 10,916 10,911"},
  });
}

// A last point within a fraction of a plotter unit of the start closes the subpolygon without a
// second closing point. That nearness isn't judged in user units: under SC0,1,0,1 the corner at
// .25 is 254 units away and stays. After a PU the closing side is marked as not drawn.
TEST(Polygons, AreClosedAndBecomeOnePath) {
  ExpectPlots({
      {"PM0;PD90,0,90,90;PM2;FP;EP", "0,0 90,0 90,90 0,0|"},
      {"PM;PD90,0,90,90,0.4,0.4;PM2;FP", "0,0 90,0 90,90 0,0|"},
      {"SC0,1,0,1;PM0;PD.25,0,.25,.25;PM2;FP", "0,0 254,0 254,254 0,0|"},
      {"PM0;PD9,0,9,9;PM1;PD20,20,30,20;PU;PM2;EP", "0,0 9,0 9,9 0,0| ^20,20 30,20 ^20,20|"},
      {"PM0;PD9,0,9,9;EP", ""},
      {"PM0;PD9,0,9,9;FP", "0,0 9,0 9,9"},
      {"PA5,5;PM0;PR;PD1,1;PM2;PA;PM2;PU8,8;PD9,9", "8,8 9,9"},
      {"PM0;PD9,0,9,9;PM2;PD50,50;FP", "0,0 50,50 / 0,0 9,0 9,9 0,0|"},
      {"PM0;PD9,0,9,9;PM2;DF;FP", ""},
      {"PR;PM0;PM2;IN;PM2;PD10,10,5,5", "0,0 10,10 15,15"},
      {"PD;PM0;PM2;DF;PM2;PA10,10", ""},
  });
}

TEST(Polygons, OneThatOverflowsTheBufferIsDroppedAndEarlierOnesStay) {
  std::string text = "PM0;PD9,0,9,9;PM1;PR";
  // Under PR each pair is a step of one unit to the right. None of these points may show, not even
  // those that would have fitted, while the triangle closed by PM1 is still filled.
  for (int i = 0; i < 33000; ++i) text += "1,0,";
  ExpectPlots({{text + ";PM2;FP", "0,0 9,0 9,9 0,0|"}});
}

TEST(Polygons, KeepTheirSlopesWhenTheyReachFarAway) {
  const auto paths = PathsOf("PM0;PD2000000000,1000000000,2000000000,0;PM2;FP");
  // Point 1 is where the first side was cut on its way out. Limiting x and y separately would give
  // a slope other than 1 / 2.
  const HpglPoint border = HpglDeviceToPlotter(paths.at(0).points.at(1).position);
  EXPECT_GT(border.x, 100000);
  EXPECT_NEAR(border.y, border.x / 2, 1);
}

// Rectangles, circles and wedges put the pen back where it was; arcs leave it at their end. An AT
// whose points lie on one line, or whose middle point is its start, draws nothing and doesn't move
// the pen.
TEST(Shapes, StartAtThePenAndLeaveItWhereTheyShould) {
  ExpectPlots({
      {"PA10,10;RR20,30;PR;PD1,0", "10,10 30,10 30,40 10,40 10,10| / 10,10 11,10"},
      {"PA10,10;EA20,30;PA5,5;RA7", "10,10 20,10 20,30 10,30 10,10|"},
      {"PA50,50;CI10,90;PR;PD1,0", "60,50 50,60 40,50 50,40 60,50 / 50,50 51,50"},
      {"PA50,50;PM0;CI10,180;PM2;EP", "60,50 40,50 60,50 ^50,50 ^60,50|"},
      {"PA50,50;PM0;PD60,50,60,60;CI5,180;PM2;EP;PR;PD1,0",
       "50,50 60,50 60,60 50,50| ^65,60 55,60 65,60 ^60,60 ^65,60| / 50,50 51,50"},
      {"PA50,50;EW10,90,-180,90", "50,50 50,60 60,50 50,40 50,50|"},
      {"PA60,50;PD;AA50,50,180,90;AR10,0,-90,90;AA1,2;AA1,2,3,4,5", "60,50 50,60 40,50 50,60"},
      {"PA60,50;PD;AT50,60,50,40,90;RT10,10,0,20,90", "60,50 50,60 40,50 50,40 60,50 50,60"},
      {"PD;AT10,10,20,20;AT0,0,5,9;PR1,0", "0,0 1,0"},
  });
}

TEST(Shapes, BezierCurvesFollowOneAnother) {
  for (const char* text :
       {"PA50,50;PD;BZ50,130,130,130,130,50,130,10,210,10,210,50", "PA50,50;PD;BR0,80,80,80,80,0,0,-40,80,-40,80,0"}) {
    // Each curve adds 32 points to the starting one, so 16 and 48 are the middles. The first has x
    // = (50 + 3 * 50 + 3 * 130 + 130) / 8 = 90. BR counts its offsets from the start of each
    // curve.
    const auto points = PathsOf(text).at(0).points;
    ASSERT_EQ(points.size(), 65);
    EXPECT_EQ(Describe({{.points = {points[16], points[32], points[48], points[64]}}}), "90,110 130,50 170,20 210,50");
  }
}

TEST(Shapes, ARectangleObjectLiesBetweenAnyTwoCorners) {
  StartPlot();
  // A rectangle without height adds no object, which leaves only the next one to be counted.
  HpglAddRectObject({5, 9}, {70, 9});
  HpglAddRectObject({254, 0}, {127, 508});
  ASSERT_EQ(GetDisplayList().size(), 1);
  const Point top_left = HpglPlotterToDevice({127, 508});
  EXPECT_EQ(GetDisplayList().front()->bounds, (Rect{top_left.x, top_left.y, 2250, 9000}));
}

TEST(Labels, HaveABoxOfTheirWholeLength) {
  StartPlot();
  DrawLabelText({.text = "abcd", .origin = {100, 900}}, {.hmi = 200, .fixed_pitch = true}, 0, kNoClip);
  ASSERT_EQ(GetDisplayList().size(), 1);
  EXPECT_EQ(GetDisplayList().front()->bounds.width, 800);
}

TEST(Frame, OfNoSizeShowsNothing) {
  HpglPictureFrame frame = kTestFrame;
  frame.size.height = 0;
  StartPlot(frame);
  Plot("PD9,9;RA5,5;SC0,1,0,1;PR1,1;CI1;WG1,0,90;AT1,2,3,1;BR1,2,3,4,5,6;IW0,0,1,1;ER1,1;LBa\x03");
  EXPECT_EQ(Describe(FinishPlot()), "");
}

TEST(Frame, AChangeResetsTheScalingPointsButANewPlotSizeDoesNot) {
  HpglPictureFrame frame = kTestFrame;
  frame.run_in = false;
  frame.plot_size = {14400, 14400};
  for (const bool changed : {false, true}) {
    // Unchanged, the pen stays at 0.1 * 1500 = 150. Changed, the scaling points become the corners
    // of the new plot, 14400 / 7200 * 1016 = 2032, and the pen goes to 0,0. Entering also clears
    // the flag in the caller's frame.
    StartPlot();
    Plot("IP0,0,1500,1500;SC0,1,0,1;PA0.1,0;");
    frame.changed = changed;
    HpglEnterFromPcl(frame, std::nullopt);
    Plot("PD1,1");
    EXPECT_EQ(Describe(FinishPlot()), changed ? "0,0 2032,2032" : "150,0 1500,1500");
    EXPECT_FALSE(frame.changed);
  }
}

TEST(Frame, ThePenComesFromTheCursorAndGoesBackToIt) {
  StartPlot();
  HpglPictureFrame frame = kTestFrame;
  frame.anchor = {1000, 2000};
  frame.plot_size = {9000, 18000};
  // The cursor is 7200 right of the anchor and the frame enlarges x by 72000 / 9000 = 8, so the
  // pen is at 900 / 7200 * 1016 = 127. On the way out 254 units become 1800 * 8 + 1000 = 15400.
  HpglEnterFromPcl(frame, Point{8200, 2000});
  Plot("PR;PD127,-127");
  EXPECT_EQ(Describe(FinishPlot()), "127,2540 254,2413");
  EXPECT_EQ(HpglExitToPcl(), (Point{15400, 5600}));
}

TEST(Page, TakesItsOpenStrokeAndItsPolygonWithIt) {
  StartPlot();
  Plot("RA5,5;PD9,9;");
  // The reset must put the open stroke on the page it ends, as the second object. The pen position
  // outlives it, but the polygon doesn't, so EP draws nothing.
  HpglResetPageState();
  EXPECT_EQ(GetDisplayList().size(), 2);
  DeleteDisplayList();
  Plot("EP;PD20,20");
  EXPECT_EQ(Describe(FinishPlot()), "9,9 20,20");
}

}  // namespace
}  // namespace kvx::test
