#include <gtest/gtest.h>

#include <string>

#include "support/soft_fonts.h"
#include "support/test_host.h"

namespace kvx::test {
namespace {

// A frame two inches square at the cursor's origin, whose user units are pixels from its top left corner. The offset
// keeps whole numbers clear of the rounding between pixels.
const std::string kEnter = "~*p0x0Y~*c1440x1440y0T~%0BSC-0.1,599.9,599.9,-0.1;";

std::string Job(const std::string& plot) { return Pcl(kEnter + plot + "~%0A"); }

Box InkOf(const std::string& job) {
  const Box box = PrintPage(job).InkBox();
  return {box.x - kOriginX, box.y - kOriginY, box.width, box.height};
}

Box InkOfPlot(const std::string& plot) { return InkOf(Job(plot)); }

TEST(Plot, FillsByTheEvenOddRuleAndStrokesWithThePen) {
  const Page page =
      PrintPage(Job("PA10,10;PM0;PD16,10,16,14,10,14;PM1;PU12,11;PD14,11,14,13,12,13;PM2;FP;"
                    "PW0.17;PU18,12;PD22,12"));
  EXPECT_EQ(page.InkBox(), (Box{kOriginX + 10, kOriginY + 10, 12, 4}));
  EXPECT_EQ(page.Picture(),
            "######......\n"
            "##..##..####\n"
            "##..##..####\n"
            "######......\n");
}

TEST(Plot, StaysInsideTheFrameAndTheWindow) {
  const std::string everything = "PA-2000000000,-2000000000;RA2000000000,2000000000";
  EXPECT_EQ(InkOfPlot(everything), (Box{0, 0, 600, 600}));
  EXPECT_EQ(InkOfPlot("IW10,20,40,60;" + everything), (Box{10, 20, 30, 40}));
  EXPECT_EQ(InkOfPlot("IW10,20,40,60;PW99999999;PA0,30;PD90,30"), (Box{10, 20, 30, 40}));
}

TEST(Plot, AWideEdgeAroundAFillSurvivesSmallBands) {
  const std::string job = Job("PA200,200;PM0;CI50;PM2;FT10,30;FP;PW10;EP");
  EXPECT_EQ(PrintPage(job, {.band_rows = 8}), PrintPage(job));
}

TEST(Plot, PensTakeTheirColoursFromThePalette) {
  const std::string palette = Block("*v", std::string{0, 1, 8, 8, 8, 8});
  const Page page = PrintPage(palette + Job("PC1,0,0,255;PW0.09;PA10,10;PD12,10;SP2;PD14,10;PC2,255,0,0;PD16,10") +
                              Pcl("~*p16x10Y~*c2a1b0P"));
  EXPECT_EQ(page.Picture(), "BBGGRR##\n");
}

TEST(Plot, ThePenAndTheCursorTakeOverFromEachOther) {
  EXPECT_EQ(InkOf(Pcl("~*p30x40Y~%1BPR;PU254,-508;~%1A~*c2a2b0P")), (Box{105, 190, 2, 2}));
}

TEST(Plot, GoesOnAcrossAPageEnd) {
  const std::string start = "IW0,0,50,50;PW0.17;";
  const auto pages = Print(Pcl(kEnter + start + "PA10,10;RA20,20;LBa\x03PA0,30;PD90,30;~&l0HEP;PD0,40;LBb\x03"));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0], PrintPage(Job(start + "PA10,10;RA20,20;LBa\x03PA0,30;PD90,30")));
  EXPECT_EQ(pages[1], PrintPage(Job(start + "PA90,30;PD0,40;LBb\x03")));
}

TEST(Plot, AStrokeStillOpenWhenTheDataEndsIsDrawn) {
  EXPECT_EQ(InkOf(Pcl(kEnter + "PW0.17;PA10,10;PD20,10;")), (Box{10, 9, 10, 2}));
}

TEST(Plot, DependsNeitherOnTheWritesNorOnAnAbortedJob) {
  const std::string job = Job("PA100.5,100;CI40;PE<=\x47\xc2\x47\xc2\xd0\xd1;DT#;LBab#FT11;RR9,9;PM2;EP;PD1,1");
  const Page alone = PrintPage(job);
  TestHost host({.chunk_bytes = 1});
  host.Abandon(Pcl("~%0BRO90;PW3;SI1,1;RF1,1,1,1;PR;PD9,9;PM0;PD9,9,0,9;DTa;LB") + std::string(300, 'x'));
  EXPECT_EQ(host.Print(job), std::vector{alone});
}

TEST(Plot, ArcsWithoutEndStopTheJob) {
  std::string arcs;
  for (int i = 0; i < 20000; ++i) arcs += "AR9,0,720,.5";
  TestHost host;
  host.Print(Job(arcs));
  EXPECT_NE(host.status(), 0);
}

TEST(Labels, AreSetLikePclText) {
  const Page text = PrintPage(Pcl("~(s0p10h12v4099T~*p150x150YHx~*p150x200YyZ"));
  const std::string at = "SD3,10,4,12,7,4099;PA150,150;";
  EXPECT_EQ(PrintPage(Job(at + "LBHx\r\nyZ\x03")), text);
  EXPECT_EQ(PrintPage(Job(at + "LBH\x03LBx\x03PA150,200;DTZ,0;LByZ")), text);
  EXPECT_EQ(PrintPage(Job("AD3,10,4,12,7,4099;SD4,30;SA;LO7;PA210,150;DT#;LBHx\nyZ#")), text);
  // DT alone brings ETX back; a line end right after it keeps the terminator; only a mode of 0 prints it.
  const char* const labels[] = {"DT#;DT;LBH\x03LBx\x03PA150,200;LByZ\x03", "DT#;DT\n;LBH#LBx#PA150,200;LByZ#",
                                "DT#,1;LBH#LBx#PA150,200;LByZ#", "LBH\x03LBx\x03PA150,200;DTZ, 0;LByZ"};
  for (const char* label : labels) EXPECT_EQ(PrintPage(Job(at + label)), text) << label;
}

TEST(Labels, TurnWithTheirOriginAndTheirLines) {
  const Page text = PrintPage(Pcl("~(s0p10h12v4099T~*p150x180Y~&a90PHx~&a0P~*p200x180Y~&a90PyZ"));
  const std::string at = "SD3,10,4,12,7,4099;PA150,150;LO4;";
  EXPECT_EQ(PrintPage(Job(at + "DI0,1;LBHx\r\nyZ\x03")), text);
  EXPECT_EQ(PrintPage(Job(at + "RO90;LBHx\r\nyZ\x03")), text);
  EXPECT_EQ(PrintPage(Pcl(kEnter + "~%0A~&a180P~%0B" + at + "DR0,5;LBHx\r\nyZ\x03")), text);
}

TEST(Labels, LeaveThePenWhereItWasAlongACentredLine) {
  const auto with_mark = [](const std::string& start, const std::string& move) {
    return PrintPage(Job(start + "LO4;PA150,150;LBHHHH\x03" + move + "RR9,9"));
  };
  for (const char* start : {"", "DI0,1;", "DI0,-1;"}) EXPECT_EQ(with_mark(start, ""), with_mark(start, "PA150,150;"));
}

// Where a plotting program's y-axis title is to be: the offsets of the origin and the pen's end go round with the
// label, not along the page.
TEST(Labels, TurnedLieWhereTheirUnturnedSelvesLieTurnedAboutThePen) {
  constexpr int kPen = 150;
  // Quarter turns counterclockwise as the page shows them, about the pen, to within the few pixels that rounding moves:
  // the offsets that matter are a quarter of the cap height (9 pixels) and more.
  const auto expect_turned = [](Box turned, Box box, int quarter_turns, const std::string& label) {
    for (int i = 0; i < quarter_turns; ++i) {
      box = {kPen + box.y - kPen, kPen - (box.x + box.width - kPen), box.height, box.width};
    }
    EXPECT_NEAR(turned.x, box.x, 3) << label;
    EXPECT_NEAR(turned.y, box.y, 3) << label;
    EXPECT_NEAR(turned.width, box.width, 3) << label;
    EXPECT_NEAR(turned.height, box.height, 3) << label;
  };
  const auto text = [](const std::string& at) { return InkOfPlot(at + "LBHHHH\x03"); };
  // The label in white, and a dot where it leaves the pen.
  const auto end = [](const std::string& at) {
    const Box dot = InkOfPlot("SP0;" + at + "LBHHHH\x03SP1;PW0;RR1,1");
    return Box{dot.x, dot.y, 0, 0};
  };
  for (const char* origin : {"LO1;", "LO3;", "LO5;", "LO9;", "LO17;"}) {
    const std::string at = std::string("SD3,10,4,12,7,4099;") + origin + "PA150,150;";
    for (const auto& [direction, quarter_turns] : {std::pair("DI0,1;", 1), {"DI-1,0;", 2}, {"DI0,-1;", 3}}) {
      expect_turned(text(direction + at), text(at), quarter_turns, direction + at);
      expect_turned(end(direction + at), end(at), quarter_turns, direction + at + " end");
    }
  }
}

TEST(Labels, PutBackDownAPenThatDefaultsHadStopped) {
  // A mark of its own, so that every page has ink.
  const auto page = [](const std::string& plot) { return PrintPage(Job("PA90,90;RR5,5;PW0.17;PA10,10;" + plot)); };
  const Page line = page("PD50,10");
  const Page mark = page("");
  EXPECT_NE(line, mark);
  EXPECT_EQ(page("PD;DF;LB\x03PA50,10"), line);
  EXPECT_EQ(page("PU;DF;LB\x03PA50,10"), mark);
  EXPECT_EQ(page("PD;DF;PA50,10"), mark);
}

TEST(Labels, TakeASoftFontByItsId) {
  const std::string font =
      DownloadHeader(7, {}) +
      DownloadCharacter('a', BitmapCharacter{.picture = "##\n#.\n", .top = 1, .advance = 3}.Data());
  EXPECT_EQ(PrintPage(font + Job("PA50,50;FI7;LBaa\x03")).Picture(), "##.##\n#..#.\n");
  EXPECT_EQ(PrintPage(font + Job("PA50,50;FI7;SD;LBaa\x03")), PrintPage(Job("PA50,50;LBaa\x03")));
}

// With no outlined face among the fonts, an edge-only label is inked solid with the edge pen's brush.
TEST(Labels, TakeTheBrushTheirCharacterFillAsksFor) {
  const std::pair<const char*, const char*> cases[] = {
      {"CF1,3;", "SP3;"},          {"SP3;CF1;", "SP3;"},          {"SP3;CF1,-2;", "SP3;"},
      {"FT10,30;CF2;", "SV1,30;"}, {"FT10,30;CF3,4;", "SV1,30;"}, {"FT10,30;CF9,3;", ""},
  };
  const auto label = [](const char* attributes) {
    return PrintPage(Job(std::string("SD4,30;") + attributes + "PA50,90;LBHH\x03"));
  };
  for (const auto& [attributes, alike] : cases) EXPECT_EQ(label(attributes), label(alike)) << attributes;
  EXPECT_NE(label("CF1,3;"), label(""));
  EXPECT_NE(label("FT10,30;CF2;"), label(""));
}

TEST(Labels, TakeTheirSizeFromTheCharacterCell) {
  // 0.508 cm is a fifth of an inch, and 7.071 % of the frame's diagonal.
  const Page five_to_the_inch = PrintPage(Job("SD3,5,4,14.4;PA50,90;LBHH\x03"));
  EXPECT_EQ(PrintPage(Job("SI0.508,0.508;PA50,90;LBHH\x03")), five_to_the_inch);
  EXPECT_EQ(PrintPage(Job("SR7.071,7.08;PA50,90;LBHH\x03")), five_to_the_inch);
  EXPECT_EQ(PrintPage(Job("SR;SD3,5,4,14.4;SI;PA50,90;LBHH\x03")), five_to_the_inch);
}

TEST(Labels, LongerThanTheBufferAreCutShort) {
  const auto label = [](size_t blanks) { return "PA500,90;LO7;LB" + std::string(blanks, ' ') + "HI\x03"; };
  EXPECT_EQ(InkOfPlot(label(4093)), InkOfPlot("PA500,90;LO7;LBHI\x03"));
  EXPECT_EQ(InkOfPlot(label(4094)), InkOfPlot("PA500,90;LO7;LBH\x03"));
}

}  // namespace
}  // namespace kvx::test
