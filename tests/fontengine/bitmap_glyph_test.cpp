#include <random>

#include "fontengine/escapement.h"
#include "test_font.h"

namespace kvx::test {
namespace {

using BitmapGlyphs = EngineTest;

// The pen's row is the last one above the baseline.
TestFont FontOf(const Picture& picture, uint16_t dpi = kDpi) {
  return TestFont(TestSet::OfBitmaps(StoredGlyph({picture.corner.x, picture.corner.y - 1}, picture.rows), dpi));
}

// It has ink in two opposite corners, so that nothing is trimmed from its picture. Its last two rows are alike, since
// doubling reaches the very last row only once.
Picture Noise(Point corner, Size size, std::mt19937& random) {
  Picture picture = {corner, std::vector(size.height, std::string(size.width, '.'))};
  for (std::string& row : picture.rows) std::ranges::generate(row, [&] { return random() % 2 ? '#' : '.'; });
  picture.rows.front().front() = picture.rows.back().back() = '#';
  picture.rows[size.height - 2] = picture.rows.back();
  return picture;
}

Picture Doubled(const Picture& picture) {
  Picture doubled = {{2 * picture.corner.x, 2 * picture.corner.y - 1}, {}};
  for (const std::string& row : picture.rows) {
    std::string wide;
    for (const char pixel : row) wide.append(2, pixel);
    doubled.rows.insert(doubled.rows.end(), 2, wide);
  }
  return doubled;
}

TEST_F(BitmapGlyphs, TurnAndDoubleExactly) {
  std::mt19937 random(1);
  const auto up_to = [&](int most) { return static_cast<int32_t>(random() % most) + 1; };
  for (int round = 0; round < 30; ++round) {
    Picture expected = Noise({up_to(20) - 10, 10 - up_to(30)}, {up_to(27), up_to(27) + 2}, random);
    const TestFont font = FontOf(expected, 0);  // which stands for 300
    for (int32_t orientation = 0; orientation < 4; ++orientation, expected = Turned(expected)) {
      ASSERT_EQ(Draw(Load(font, orientation, 300)), expected) << orientation;
      ASSERT_EQ(Draw(Load(font, orientation, 600)), Doubled(expected)) << orientation;
    }
  }
}

// Scaling down merges what falls to one pixel, so that no stroke becomes thinner than a pixel, across or along.
TEST_F(BitmapGlyphs, NoHairlineIsLostOnACoarserDevice) {
  for (const int32_t height : {1, 2, 7, 12}) {
    for (int32_t row = 0; row < height; ++row) {
      Picture bar = {{0, 1 - height}, std::vector<std::string>(height, "........")};
      bar.rows[row] = "########";
      EXPECT_EQ(Draw(Load(FontOf(bar, 600), 0, 150)).rows, std::vector<std::string>{"##"}) << row << " of " << height;
    }
  }
  for (const int32_t width : {1, 2, 7, 12}) {
    for (int32_t column = 0; column < width; ++column) {
      Picture stem = {{0, -7}, std::vector<std::string>(8, std::string(width, '.'))};
      for (std::string& row : stem.rows) row[column] = '#';
      EXPECT_EQ(Draw(Load(FontOf(stem, 600), 0, 150)).rows, std::vector<std::string>(2, "#"))
          << column << " of " << width;
    }
  }
}

TEST_F(BitmapGlyphs, SyntheticStyles) {
  TestFont font = FontOf({{0, -2}, {"#......#", "#.......", "#......."}});
  font.sets[0].bitmap.bold_smear_x = 2;
  font.sets[0].bitmap.bold_smear_y = 1;
  font.sets[0].bitmap.slant = 0xFFFF;
  const FontRequest request = Load(font);
  EXPECT_EQ(Draw(request, kVariantBold), (Picture{{0, -2}, {"###....###", "###....###", "###.......", "###......."}}));
  EXPECT_EQ(Draw(request, kVariantItalic), (Picture{{0, -2}, {"..#......#", ".#........", "#........."}}));
  EXPECT_EQ(GetCharEscapement(request, 'A', 0), 75);
  EXPECT_EQ(GetCharEscapement(request, 'A', kVariantBold), 80);

  // On another device the styled glyph is scaled whole, keeping the ink that slant and bold add.
  const Picture bold = Draw(request, kVariantBold);
  const FontRequest doubled = Load(font, 0, 2 * kDpi);
  EXPECT_EQ(Draw(doubled, kVariantBold), Doubled(bold));
  // Three rows become six by stepping, which takes the middle one three times.
  EXPECT_EQ(Draw(doubled, kVariantItalic),
            (Picture{{0, -5},
                     {"....##............##", "....##............##", "..##................", "..##................",
                      "..##................", "##.................."}}));
}

TEST_F(BitmapGlyphs, ASetIsChosenOnlyWhereItFitsExactly) {
  TestFont font(TestSet::OfOutlines(Outline().Box(0, -1, 3, 0)));
  TestSet& fitted = font.sets.emplace_back(TestSet::OfBitmaps(StoredGlyph({0, -1}, {"#.#"})));
  fitted.record.point_size = kSize / 10;
  fitted.record.match_x_dpi = fitted.record.match_y_dpi = kDpi;

  EXPECT_EQ(Draw(Load(font)).rows.at(0), "#.#");
  EXPECT_EQ(Draw(Request("Test", kSize + 5)).rows.at(0), "###");
  EXPECT_EQ(Draw(Request("Test", kSize, 2)).rows.at(0), "###");
  EXPECT_EQ(Draw(Request("Test", kSize, 0, kDpi + 1)).rows.at(0), "###");
}

TEST_F(BitmapGlyphs, GiantsAreDrawnBandByBand) {
  std::mt19937 random(2);
  Picture expected = Noise({3, -1000}, {1100, 1050}, random);
  const TestFont font = FontOf(expected, 300);
  for (int32_t orientation = 0; orientation < 4; ++orientation, expected = Turned(expected)) {
    const FontRequest request = Load(font, orientation, 600);
    ASSERT_EQ(GetGlyphBitmap(request, 'A', 0), nullptr);
    EXPECT_TRUE(GlyphHasInk(request, 'A', 0));

    const Picture whole = Doubled(expected);
    Canvas band({501, 13});
    ASSERT_TRUE(band.Draw(request, 'A', 0, {-whole.corner.x - 77, -whole.corner.y - 999}));
    for (size_t y = 0; y < band.rows.size(); ++y) ASSERT_EQ(band.rows[y], whole.rows[999 + y].substr(77, 501));
  }
}

}  // namespace
}  // namespace kvx::test
