/*
 * Draws small outline glyphs and compares their ink, dot by dot, with pictures typed into the
 * tests. An Outline is written in pixels, Load wraps it in a font file for the engine, and Draw
 * returns the ink and its place relative to the pen. Because y grows downwards and the pen is the
 * bottom left corner of its pixel, an outline from -4 to 0 fills the rows -3 to 0.
 */
#include "fontengine/font_errors.h"
#include "runtime/byte_writer.h"
#include "runtime/settings.h"
#include "test_font.h"

namespace kvx::test {
namespace {

using enum OutlineOp;
using OutlineGlyphs = EngineTest;

Outline LetterL() { return Outline().Polygon({{1, -4}, {2, -4}, {2, -1}, {4, -1}, {4, 0}, {1, 0}}); }
const Picture kLetterL = {{1, -3}, {"#..", "#..", "#..", "###"}};

TEST_F(OutlineGlyphs, FillRules) {
  const Picture solid = {{0, -2}, {"###", "###", "###"}};
  const Picture ring = {{0, -2}, {"###", "#.#", "###"}};
  // Both boxes run clockwise, so the middle pixel has winding 2: inked by the non-zero rule, left
  // blank by even-odd. The outline comes in by value, with the operations it already holds ahead
  // of the boxes.
  const auto nested = [](Outline outline) { return outline.Box(0, -3, 3, 0).Box(1, -2, 2, -1); };
  Outline even_odd_header = nested({});
  even_odd_header.fill_rule = QX1FillRule::kEvenOdd;

  // Exchanging left and right turns the inner box round, and the winding in the middle becomes 1 -
  // 1 = 0. With an operation between the boxes the same inner box leaves no hole, since the first
  // box is then painted as a path of its own.
  const std::tuple<const char*, Outline, Picture> cases[] = {
      {"non-zero", nested({}), solid},
      {"non-zero, opposite windings", Outline().Box(0, -3, 3, 0).Box(2, -2, 1, -1), ring},
      {"even-odd by the header", even_odd_header, ring},
      {"even-odd by the program", nested(Outline().Op(kUseEvenOdd)), ring},
      {"replayed", nested(Outline().Op(kUseEvenOdd)).Op(kReplayNonZero), solid},
      {"paths only add ink", Outline().Box(0, -3, 3, 0).Op(kUseEvenOdd).Box(2, -2, 1, -1), solid},
      {"no path", Outline().Op(kUseNonZero), {}},
  };
  for (const auto& [name, outline, expected] : cases) EXPECT_EQ(Draw(Load(outline)), expected) << name;
}

TEST_F(OutlineGlyphs, ARowHoldsAnyNumberOfStrokes) {
  Outline comb;
  std::string row;
  for (int tooth = 0; tooth < 20; ++tooth) {
    comb.Box(2 * tooth, -1, 2 * tooth + 1, 0);
    row += tooth ? ".#" : "#";
  }
  EXPECT_EQ(Draw(Load(comb)), (Picture{{0, 0}, {row}}));
}

TEST_F(OutlineGlyphs, CurvesAreFollowed) {
  // The control points lie 5 pixels up, but the curve peaks at three quarters of that, 3.75, so
  // the dome is four rows high.
  const Outline dome = Outline().Op(kMoveTo, {{0, 0}}).Op(kCurveTo, {{0, -5}, {10, -5}, {10, 0}}).Op(kClose);
  EXPECT_EQ(Draw(Load(dome)), (Picture{{0, -3}, {"...####...", ".########.", "##########", "##########"}}));
}

TEST_F(OutlineGlyphs, AStemThinnerThanAPixelDoesNotDropOut) {
  // Its points snap to the nearest pixel.
  EXPECT_EQ(Draw(Load(Outline().Box(2.6, -2, 2.9, 0))), (Picture{{3, -1}, {"#", "#"}}));
  // Under rules they do not, and the pixel that holds the stem is inked.
  for (const auto& [left, column] : {std::pair{2.6, 2}, {3.1, 3}}) {
    // Rules without zones still write their header, which is enough to put the glyph under rules.
    Outline outline = Outline().Box(left, -2, left + 0.3, 0).Rules({});
    outline.box.x1 = 5 * kUnit;
    EXPECT_EQ(Draw(Load(outline)), (Picture{{column, -1}, {"#", "#"}})) << left;
  }
}

TEST_F(OutlineGlyphs, RulesFitStemsToPixels) {
  // A stem from 1.375 to 3.625 pixels is three wide when each edge is rounded on its own.
  const auto width_under = [&](QX1HintZone zone) {
    return Draw(Load(Outline().Box(zone.first_edge / 16.0, -1, zone.second_edge / 16.0, 0).Rules({zone}))).rows.at(0);
  };
  // The zone is 36 units or 2.25 pixels wide, which rounds to 2 in whichever order its edges are
  // given. A rule width of 22 units (1.375 pixels) is 0.875 away from that and wins, giving 1; one
  // of 64 (4 pixels) is 1.75 away and is passed over. The last stem, 0.375 pixel, would round to
  // nothing but keeps one pixel.
  EXPECT_EQ(width_under({22, 58, 36}), "##");
  EXPECT_EQ(width_under({58, 22, 36}), "##");
  EXPECT_EQ(width_under({22, 58, 22}), "#") << "the rule's width, within a pixel";
  EXPECT_EQ(width_under({22, 58, 64}), "##") << "the stem's own, beyond one";
  EXPECT_EQ(width_under({16, 22, 6}), "#");
}

TEST_F(OutlineGlyphs, RulesAlignBarsWithTheSetsHeights) {
  // The bar's top rounds to 5 pixels, the cap height 0.3 pixel above it to 6.
  TestFont font(TestSet::OfOutlines(Outline().Box(0, -5.3125, 2, -4).Rules({}, {{-85, -64, 21}})));
  EXPECT_EQ(Draw(Load(font)), (Picture{{0, -4}, {"##"}}));
  // In pixels this is 5.625, which rounds to 6, and the bar's top at -85 follows it. The bar is
  // still 21 units high, rounded to one pixel, so all of it moves up a row.
  font.sets[0].outline.cap_height = -90;
  Picture aligned = {{0, -5}, {"##"}};
  for (int32_t orientation = 0; orientation < 4; ++orientation, aligned = Turned(aligned)) {
    EXPECT_EQ(Draw(Load(font, orientation)), aligned) << orientation;
  }
  // The font is drawn at a scale of kFixedOne / kUnit, so this limit is one step too low for it,
  // and the bar goes back to its own rounding.
  font.sets[0].outline.hint_limit = kFixedOne / kUnit - 1;
  EXPECT_EQ(Draw(Load(font)), (Picture{{0, -4}, {"##"}}));
}

TEST_F(OutlineGlyphs, BadRulesLeaveTheGlyphUnhinted) {
  const Outline stem = Outline().Box(1.375, -1, 3.625, 0).Rules({{22, 58, 36}});
  ByteVector old_version = stem.rules;
  old_version[0] = 1;
  ByteWriter crowded;
  crowded.Write(QX1RulesHeader{kQX1RulesVersion, 63, 0});
  for (int16_t edge = 0; edge < 63; ++edge) crowded.Write(QX1HintZone{edge, Saturate<int16_t>(edge + 100), 100});

  const std::pair<ByteVector, FontError> cases[] = {
      {{2, 0, 1}, FontError::kReadingRuleHeader},
      {{2, 0, 1, 0, 0, 0, 22}, FontError::kReadingRuleData},
      {old_version, FontError::kInvalidRuleVersion},
      {crowded.Release(), FontError::kTooManyRules},
  };
  for (const auto& [rules, error] : cases) {
    Outline outline = stem;
    outline.rules = rules;
    // Rounding each edge by itself, 1.375 to 1 and 3.625 to 4, gives three dots where working
    // rules give two.
    EXPECT_EQ(Draw(Load(outline)), (Picture{{1, 0}, {"###"}}));
    EXPECT_EQ(GetLastFontError(), error);
  }
}

TEST_F(OutlineGlyphs, FourOrientations) {
  const TestFont font(TestSet::OfOutlines(LetterL()));
  Picture expected = kLetterL;
  for (int32_t orientation = 0; orientation < 4; ++orientation, expected = Turned(expected)) {
    EXPECT_EQ(Draw(Load(font, orientation)), expected) << orientation;
  }
}

TEST_F(OutlineGlyphs, ATransformAppliesToThatDrawingOnly) {
  const FontRequest request = Load(LetterL());
  const Matrix wide = {2 * kFixedOne, 0, 0, kFixedOne};
  EXPECT_EQ(Draw(request, 0, 'A', &wide), (Picture{{2, -3}, {"##....", "##....", "##....", "######"}}));
  // Off the axes, the outline is drawn with a pen as well as filled.
  const Matrix turn = {0, -kFixedOne, kFixedOne, 0};
  // The pen adds a row and a column: filled only, the turned letter would be four dots wide and
  // three high.
  EXPECT_EQ(Draw(request, 0, 'A', &turn), (Picture{{0, 1}, {"#####", "#####", "##...", "##..."}}));
  EXPECT_EQ(Draw(request), kLetterL);
}

TEST_F(OutlineGlyphs, SyntheticStyles) {
  TestFont font(TestSet::OfOutlines(LetterL()));
  font.sets[0].outline.bold_smear = 1;
  font.sets[0].outline.slant = 0xFFFF;
  EXPECT_EQ(Draw(Load(font), kVariantBold), (Picture{{1, -3}, {"###..", "###..", "###..", "#####"}}));
  EXPECT_EQ(Draw(Load(font), kVariantItalic), (Picture{{2, -3}, {"...#", "..#.", ".#..", "###."}}));
  // Sideways, a bar pen runs along the outline.
  EXPECT_EQ(Draw(Load(font, 1), kVariantBold), (Picture{{0, 1}, {"#####", "#####", "#####", "##...", "##..."}}));

  font.sets[0].record.builtin_variant = kVariantBold | kVariantItalic;
  EXPECT_EQ(Draw(Load(font), kVariantBold | kVariantItalic), kLetterL);
}

TEST_F(OutlineGlyphs, HollowFacesAreOnlyStroked) {
  TestFont font(TestSet::OfOutlines(Outline().Box(0, -6, 6, 0)));
  font.faces[0].hollow = 1;
  const std::string side = "#.....#";
  EXPECT_EQ(Draw(Load(font)), (Picture{{0, -6}, {"#######", side, side, side, side, side, "#######"}}));

  font.sets[0].outline.hollow_pen = 3;
  const std::string full(10, '#');
  EXPECT_EQ(Draw(Load(font)),
            (Picture{{-2, -7},
                     {".########.", full, full, full, "####..####", "####..####", full, full, full, ".########."}}));
}

TEST_F(OutlineGlyphs, DamagedProgramsCostTheGlyph) {
  Outline stray_curve = Outline().Op(kMoveTo, {{0, 0}}).Op(kCurveTo, {{-9, -5}, {5, -5}, {5, 0}});
  // Op has stretched the box to the control point at -9; pulling the edge back to 0 puts that
  // point outside.
  stray_curve.box.x0 = 0;
  Outline cut_short = LetterL();
  // Takes the last byte of the final point. Glyph stores the shortened length, so the program ends
  // inside a coordinate.
  cut_short.program.pop_back();
  Outline endless = Outline().Box(0, -100, 1, 100);
  for (int replay = 0; replay < 60000; ++replay) endless.Op(kReplayEvenOdd);

  const std::pair<Outline, FontError> cases[] = {
      {Outline().Op(kReplayEvenOdd), FontError::kNoLastPath},
      {Outline().Op(kClose), FontError::kIllegalDisplayCommand},
      {stray_curve, FontError::kPointOutOfRange},
      {LetterL().Op(OutlineOp{13}), FontError::kIllegalDisplayCommand},
      {cut_short, FontError::kReadingFontFile},
      {endless, FontError::kGlyphTooComplex},
  };
  GetSettings().no_log = false;
  for (const auto& [outline, error] : cases) {
    EXPECT_EQ(GetGlyphBitmap(Load(outline), 'A', 0), nullptr);
    EXPECT_EQ(GetLastFontError(), error);
  }
  // The endless program has to stay last in the list for its message to end the log.
  EXPECT_TRUE(work_.Read("kvx32.log").ends_with("Glyph too complex\n"));
}

}  // namespace
}  // namespace kvx::test
