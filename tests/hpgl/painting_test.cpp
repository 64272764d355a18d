/*
 * Checks which brush, colour, width and raster operation the plotter gives its paths, and how its
 * state is saved. Most tests add a drawing instruction to some HP-GL/2 text and read the header of
 * the last path. The saved-state tests write the differences between two states as commands and
 * replay them, which works only on the plotter state that StartPlot set up.
 */
#include <gtest/gtest.h>

#include "hpgl/plotter.h"
#include "render/colour/colour.h"
#include "render/patterns/patterns.h"

namespace kvx::test {
namespace {

// The empty names stand for pattern types that no case here expects. A brush without a spec throws
// instead of giving a name.
std::string NameOf(BrushId brush) {
  const FillSpec spec = GetBrushSpec(brush).value();
  if (spec.kind != FillKind::kPattern) return spec.kind == FillKind::kSolid ? "solid" : "white";
  const char* const names[] = {"shade ", "", "hatch ", "", "user ", "raster "};
  return names[static_cast<int>(spec.pattern_type)] + std::to_string(spec.pattern_id);
}

PathHeader LastHeader(const std::string& text) { return PathsOf(text).back().header; }

void StartColourPlot() {
  // This has to come first, as it runs ColourJobInit, which sets up the colour state for the job.
  StartPlot();
  ConfigureImageData(ByteVector{0, 1, 8, 8, 8, 8});
}

// A fill type that doesn't exist, such as FT7, leaves the earlier fill in force. RF with a bad
// index or a size of zero doesn't disturb raster 1, and FT11 with an index out of range takes
// raster 1. Deleting the raster in use makes the fill white.
TEST(Fills, FollowTheFillTypeAndThePen) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "solid"},
      {"SP0", "white"},
      {"SP3;FT2", "shade 8"},
      {"FT10,30", "shade 5"},
      {"FT10,1", "shade 1"},
      {"SP3;FT10", "shade 4"},
      {"FT10,-2000000000", "white"},
      {"FT9,191", "shade 4"},
      {"FT3,100,45", "hatch 4"},
      {"FT3,100,135", "hatch 5"},
      {"FT3,100,90;FT3", "hatch 1"},
      {"FT3,100,2147483647", "hatch 5"},
      {"FT4,100,45", "hatch 6"},
      {"FT4,100,90", "hatch 3"},
      {"FT21,5", "hatch 3"},
      {"FT21,7", "hatch 1"},
      {"FT21,2;RA1,1;FT7", "hatch 2"},
      {"FT21,2;DF", "solid"},
      {"RF2,2,2,1,0,0,1;FT11,2", "raster 2"},
      {"RF1,1,1,1;RF9,2,2;RF1,0,0;RF2;FT11,9", "raster 1"},
      {"RF1,1,1,1;FT11;RA1,1;RF1", "white"},
      {"RF1,1,1,1;RF;FT11", "white"},
      {"RF1,2000000000,2000000000,1;FT11", "white"},
  };
  for (const auto& [text, fill] : cases) EXPECT_EQ(NameOf(LastHeader(text + ";RA9,9").fill_brush), fill) << text;
}

TEST(Fills, OfAPclPatternTakeItByItsId) {
  const std::pair<std::string, std::string> cases[] = {{"FT22,7", "user 7"}, {"FT22", "user 1"}, {"FT22,8", "solid"}};
  for (const auto& [text, fill] : cases) {
    StartPlot();
    // The length is given because the data holds zero bytes, at which a plain literal would end.
    for (const int32_t id : {1, 7}) DefinePclUserPattern(AsBytes(std::string("\0\0\1\0\0\1\0\1\x80", 9)), id);
    Plot(text + ";RA9,9");
    EXPECT_EQ(NameOf(FinishPlot().back().header.fill_brush), fill) << text;
  }
}

// Colour parts above 255 are limited to it, so 999,999,999 is white. An incomplete PC1,0,0 and a
// PC for pen 16 are ignored. SV alone turns the screen off but keeps its shade, which SV1 brings
// back.
TEST(Pens, HaveShadesAndScreens) {
  const std::pair<std::string, std::string> cases[] = {
      {"SP", "white"},
      {"SP8", "solid"},
      {"SP10", "shade 8"},
      {"NP9;SP12", "shade 3"},
      {"NP3;NP1;SP6", "shade 8"},
      {"NP;SP2000000000", "solid"},
      {"SP3;SP-7", "shade 8"},
      {"PC1,255,0,0", "shade 8"},
      {"PC1,999,999,999;PC1,0,0;PC16", "white"},
      {"PC1,255,0,0;PC1", "solid"},
      {"SV1,25", "shade 4"},
      {"SV1,25;SV;SV1", "shade 4"},
      {"SV1,25;SV2,50", "solid"},
      {"SV9,255;SV7", "white"},
  };
  for (const auto& [text, pen] : cases) EXPECT_EQ(NameOf(LastHeader(text + ";PD9,9").stroke_brush), pen) << text;
}

// An inch is 1016 plotter units and 18000 dots, so 0.5 mm gives 354. With WU1 the width is a
// percentage of the distance between the scaling points: the diagonal of 600 by 800 is 1000, so
// PW2 is 20 units or 354 dots. Widths set for pen 3 don't touch pen 1, and a negative one becomes
// a single dot.
TEST(Pens, HaveWidthsInMillimetresOrPartsOfTheDiagonal) {
  const std::pair<std::string, int32_t> cases[] = {
      {"", 248},       {"PW0.5", 354}, {"PW0.5,1", 354},          {"PW0.5,3;PW0.5,16", 248},
      {"PW1;PW", 248}, {"PW-3", 1},    {"IP0,0,600,800;WU1", 17}, {"IP0,0,600,800;WU1;PW2", 354},
      {"PW1;DF", 708}, {"PW1;IN", 248}};
  for (const auto& [text, dots] : cases) EXPECT_EQ(LastHeader(text + ";PD9,9").pen_width, dots) << text;
}

TEST(Pens, AChangeShowsAtOnceEvenInAJoinedLine) {
  StartColourPlot();
  // Each change of width, colour or pen ends the current path, because a path has a single header.
  // FT3 concerns only fills, so the line through 4,4 isn't split.
  Plot("PC1,0,0,9;PD1,1;PW1;PD2,2;PC1,7,0,0;PD3,3;PU;SP2;PD4,4;FT3;PD5,5");
  const auto paths = FinishPlot();
  ASSERT_EQ(Describe(paths), "0,0 1,1 / 1,1 2,2 / 2,2 3,3 / 3,3 4,4 5,5");
  EXPECT_GT(paths[1].header.pen_width, paths[0].header.pen_width);
  EXPECT_EQ(paths[1].header.stroke_colour, MakeColourKey(0, 0, 9));
  EXPECT_EQ(paths[2].header.stroke_colour, MakeColourKey(7, 0, 0));
  EXPECT_EQ(paths[3].header.stroke_colour, MakeColourKey(0, 255, 0));
}

TEST(Pens, OnAColourPageAreSolidButPenZeroStaysWhite) {
  StartColourPlot();
  Plot("SP3;RA9,9;SP0;RA5,5");
  const auto paths = FinishPlot();
  EXPECT_EQ(NameOf(paths.at(0).header.fill_brush), "solid");
  EXPECT_EQ(NameOf(paths.at(1).header.fill_brush), "white");
}

// TR0 adds 0xC00 to the operation, 252 being 0xFC. TR2 and MC1,300 are out of range and keep what
// was set. DF leaves the operation alone; IN resets it.
TEST(Fills, MergeAndTransparencyMakeTheRop) {
  const std::pair<std::string, uint32_t> cases[] = {{"", 252},          {"MC1", 168},       {"MC1;MC0", 252},
                                                    {"MC1,90;DF", 90},  {"MC1,90;IN", 252}, {"MC1,90;MC1,300", 90},
                                                    {"TR0;TR2", 0xCFC}, {"TR0;TR", 252}};
  for (const auto& [text, rop] : cases)
    EXPECT_EQ(GetBrushSpec(LastHeader(text + ";RA9,9").fill_brush)->rop, rop) << text;
}

TEST(Fills, ARasterFillInksThePenThatShows) {
  const auto inked = [](const std::string& pens) {
    // The raster has one pixel of pen 0 and one of pen 5, but the pattern holds one ink only.
    // Normally pixels of other pens than 0 are inked in the colour of pen 1; when that is white,
    // the pixels of pen 0 are inked in theirs.
    const PathHeader header = LastHeader(pens + "RF1,2,1,0,5;FT11;RA9,9");
    const Pattern& pattern = *GetBrushPattern(header.fill_brush);
    return std::tuple(pattern.InkAt(0, 0), pattern.InkAt(1, 0), header.fill_colour);
  };
  EXPECT_EQ(inked("PC1,0,9,0;"), std::tuple(false, true, MakeColourKey(0, 9, 0)));
  EXPECT_EQ(inked("PC1,255,255,255;PC0,9,0,0;"), std::tuple(true, false, MakeColourKey(9, 0, 0)));
}

std::string WrittenSince(const HpglSavedState& reference) {
  std::string text;
  // A sink answers whether writing may go on; this one says yes as soon as it holds a byte.
  const OutputSink sink = [&](Bytes bytes) { return !text.append(AsText(bytes)).empty(); };
  EXPECT_TRUE(HpglWriteStateCommands(sink, reference, false));
  return text;
}

TEST(SavedState, IsWrittenAsTheCommandsThatMakeIt) {
  StartPlot();
  const HpglSavedState initial = HpglSaveState();
  EXPECT_EQ(WrittenSince(initial), "");
  Plot("RO90;IP1,2,30,40;SC0,1.5,-2,3;RF1,2,1,1,0;FT11,1;");
  // Only what differs from the reference is written, between the sequences that enter and leave
  // HP-GL/2. Without a difference those are left out too.
  EXPECT_EQ(WrittenSince(initial),
            "\x1b%0BRO90;IP1.000000,2.000000,30.000000,40.000000;SC0.000000,1.500000,-2.000000,3.000000,0;"
            "RF1,2,1,1,0;FT11,1;\x1b%0A");
  EXPECT_FALSE(HpglWriteStateCommands([](Bytes) { return false; }, initial, true));
}

TEST(SavedState, ComesBackFromARestoreAndFromItsText) {
  StartPlot();
  // Each change starts from the state the last one left, so later rounds also have to write how
  // scaling or a fill is turned off.
  for (const char* change : {"SC0,9,0,9,1,10,20;FT3,4,5,6;", "SC0,8,0,7,1;FT10;", "RO270;SC1,2,3,4,2;", "SC;FT;"}) {
    const HpglSavedState before = HpglSaveState();
    Plot(change);
    const HpglSavedState after = HpglSaveState();
    const std::string text = WrittenSince(before);
    HpglRestoreState(before);
    EXPECT_EQ(HpglSaveState(), before) << change;
    // Plot takes HP-GL/2 only, so the four bytes that enter it and the four that leave it are cut
    // off.
    Plot(text.substr(4, text.size() - 8));
    EXPECT_EQ(HpglSaveState(), after) << change;
  }
}

}  // namespace
}  // namespace kvx::test
