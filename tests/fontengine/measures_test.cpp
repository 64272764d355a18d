/*
 * Checks the widths, boxes and heights that the engine reports for fonts of known shape. Most
 * tests change a TestFont in memory, Load it and compare the answers with values worked out by
 * hand. Escapements are in 1800ths of an inch: the 25 dots at 300 an inch that BlockFont advances
 * are 150. A width override belongs to one request, while a downloaded advance is held by the
 * engine until it scans again.
 */
#include "fontengine/escapement.h"
#include "fontengine/font_engine.h"
#include "fontengine/metrics.h"
#include "test_font.h"

namespace kvx::test {
namespace {

using Measures = EngineTest;

// Its characters advance by 0.6 em: 25 dots at 300 an inch in ten points.
TestFont BlockFont() { return TestFont(TestSet::OfOutlines(Outline().Box(2, -70, 50, 20))); }

TEST_F(Measures, EscapementsOfOutlines) {
  TestFont font = BlockFont();
  font.sets[0].outline.bold_smear = 12;
  const FontRequest request = Load(font);
  EXPECT_EQ(GetCharEscapement(request, 'A', 0), 150);
  EXPECT_EQ(GetCharEscapement(request, 'A', kVariantBold), 180);
  // Codes outside 32 to 127 have no width.
  EXPECT_EQ(GetCharEscapement(request, 31, 0), 0);
  EXPECT_EQ(GetCharEscapement(request, 128, 0), 0);

  // 40 percent of 150 is 60. An override above 100 percent does not widen, and even 1 percent
  // leaves an advance of 1.
  for (const auto& [percent, expected] : {std::pair{40, 60}, {200, 150}, {1, 1}}) {
    FontRequest narrowed = request;
    SetFontRequestWidth(narrowed, percent);
    EXPECT_EQ(GetCharEscapement(narrowed, 'A', 0), expected) << percent;
    EXPECT_EQ(GetCharEscapement(request, 'A', 0), 150);
  }
}

TEST_F(Measures, OneFamilyHasANarrowSpaceAtSixPoints) {
  work_.Write("Zantax1.qx1", BlockFont().File());
  ASSERT_TRUE(FontEngineInit());
  // The face is still called Test; only the file name is special here. At eight points the space
  // is as wide as the letters again.
  EXPECT_EQ(GetCharEscapement(Request("Test", 60), 'A', 0), 90);
  EXPECT_EQ(GetCharEscapement(Request("Test", 60), ' ', 0), 78);
  EXPECT_EQ(GetCharEscapement(Request("Test", 80), ' ', 0), 120);

  // The narrow space keeps its width under a width override; the other codes follow the override.
  FontRequest narrowed = Request("Test", 60);
  SetFontRequestWidth(narrowed, 50);
  // 90 is fifteen dots at 300 an inch; half of that, 7.5, comes out as eight dots, or 48.
  EXPECT_EQ(GetCharEscapement(narrowed, 'A', 0), 48);
  EXPECT_EQ(GetCharEscapement(narrowed, ' ', 0), 78);
}

TEST_F(Measures, ADownloadedAdvanceLastsUntilTheNextScan) {
  const FontRequest request = Load(TestFont(TestSet::OfBitmaps(StoredGlyph({}, {"#"}), 300)));
  // The index counts from code 32, so 1 is code 33, read back below. The last index is 95, which
  // is why 96 is refused.
  EXPECT_EQ(GetCharEscapementInto(request, 1, 200, 1800), 300);
  EXPECT_EQ(GetCharEscapementInto(request, 96, 200, 1800), std::nullopt);
  EXPECT_EQ(GetCharEscapement(request, 33, 0), 300);
  ASSERT_TRUE(FontEngineInit());
  EXPECT_EQ(GetCharEscapement(request, 33, 0), 180);
}

TEST_F(Measures, BoxesTurnWithTheDeviceAndHeightsDoNot) {
  TestFont outlines = BlockFont();
  outlines.faces[0].parameter1 = 10;
  outlines.sets[0].outline.x_height = -50 * kUnit;
  outlines.sets[0].outline.descent = 20 * kUnit;
  outlines.sets[0].outline.box.x0 = 2 * kUnit;
  // Scaling a bitmap's box rounds its depth towards the baseline.
  const TestFont bitmaps(TestSet::OfBitmaps(StoredGlyph({2, -70}, std::vector(91, std::string(48, '#')))));
  // The sides are left, bottom, right and top, with y upwards. Each turn takes (x, y) to (y, -x),
  // so the top at 70 becomes the right side at 70 and then the bottom at -70.
  const MetricBox boxes[] = {{2, -20, 50, 70}, {-20, -50, 70, -2}, {-50, -70, -2, 20}, {-70, 2, 20, 50}};

  for (int32_t orientation = 0; orientation < 4; ++orientation) {
    SCOPED_TRACE(orientation);
    const FontMetrics* metrics = GetFontMetrics(Load(bitmaps, orientation), 0);
    ASSERT_TRUE(metrics && metrics->is_bitmap_set);
    EXPECT_EQ(metrics->font_box, boxes[orientation]);
    // Heights are measured along the upright letter and stay the same at every turn.
    EXPECT_EQ(metrics->cap_height, 70);

    metrics = GetFontMetrics(Load(outlines, orientation), 0);
    ASSERT_TRUE(metrics);
    // Only upright glyphs have no room for a one-dot pen.
    const int32_t pen = orientation == 0 ? 0 : 1;
    const MetricBox& box = boxes[orientation];
    EXPECT_EQ(metrics->font_box, (MetricBox{box.left, box.bottom, box.right + pen, box.top + pen}));
    EXPECT_EQ(metrics->x_height, 50);
    EXPECT_EQ(metrics->descent, 20);
    EXPECT_NEAR(metrics->ascent, 70, 1);
    EXPECT_EQ(metrics->parameter1, 25);
    EXPECT_EQ(metrics->space_escapement, 150);
  }
}

TEST_F(Measures, OnlyAGlyphThatIsThereAndNotEmptyHasInk) {
  for (const TestFont& font : {BlockFont(), TestFont(TestSet::OfBitmaps(StoredGlyph({}, {"#", "#"})))}) {
    const FontRequest request = Load(font);
    EXPECT_TRUE(GlyphHasInk(request, 'A', 0));
    // 32 and 66 are within the font's range but have nothing to draw; 0 and 128 lie outside it.
    for (const uint16_t code : {0, 32, 66, 128}) EXPECT_FALSE(GlyphHasInk(request, code, 0)) << code;
  }
}

}  // namespace
}  // namespace kvx::test
