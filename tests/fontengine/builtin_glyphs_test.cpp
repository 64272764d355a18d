/*
 * Draws the built-in fonts through the engine and checks their glyphs by code, by extent and in
 * bands. The fixture registers the built-in files before it starts the engine, since the scan has
 * to find them. Symbol sets are state of the engine, not of a request, so each test selects or
 * frees the set it needs before it draws.
 */
#include <gmock/gmock.h>

#include "builtin_files.h"
#include "fontengine/font_engine.h"
#include "fontengine/metrics.h"
#include "fontengine/symbol_sets.h"
#include "formats/glyph_names.h"
#include "test_font.h"

namespace kvx::test {
namespace {

class BuiltinGlyphs : public EngineTest {
 protected:
  BuiltinGlyphs() {
    SetBuiltinFiles(BuiltinFileTable());
    EXPECT_TRUE(FontEngineInit());
  }
};

TEST_F(BuiltinGlyphs, CodesPassThroughTheCurrentSymbolSet) {
  const FontRequest request = Request("HPCOB");
  const Picture roman8_e_acute = Draw(request, 0, 0xC5);
  // The request stays the same while the set changes: the picture that was at 0xC5 is now at 0x82.
  ASSERT_TRUE(SelectSymbolSet(FindSymbolSetByValue(341)));
  EXPECT_EQ(Draw(request, 0, 0x82), roman8_e_acute);
  EXPECT_NE(Draw(request, 0, 0xC5), roman8_e_acute);
}

// Without a symbol set, a code is a master glyph number. The line printer font's source has every glyph that has a
// Unicode value.
TEST_F(BuiltinGlyphs, TheLinePrinterFontInksEveryMasterGlyphThatIsNotBlank) {
  FreeSymbolSetTable();
  const FontRequest request = Request("zandums8", 85, 0, 300);
  std::vector<std::string_view> blank;
  uint16_t code = kFirstMasterGlyph;
  for (const GlyphName& glyph : GlyphNameTable()) {
    // The code advances for blank glyphs too, which keeps it in step with the name table.
    if (!GlyphHasInk(request, code++, 0)) blank.push_back(glyph.name);
  }
  EXPECT_THAT(blank, testing::ElementsAre("space", "apple", "nbspace"));
}

TEST_F(BuiltinGlyphs, AllRenderWithinTheFontsReach) {
  ASSERT_TRUE(SelectSymbolSet(FindSymbolSetByValue(341)));
  int round = 0;
  for (const FaceInfo& face : GetFaceInfo()) {
    ++round;
    // Sixteen faces in a row meet every pairing of variant and orientation; the fifth has variant
    // 1 and orientation 1.
    const int variant = round / 4 % 4;
    const FontRequest request = Request(face.name, 40 + 3 * round, round % 4, 300);
    const int32_t reach = GetFontMetrics(request, variant)->ink_reach;
    for (uint16_t code = 1; code < 255; ++code) {
      const GlyphBitmap* bitmap = GetGlyphBitmap(request, code, variant);
      ASSERT_TRUE(bitmap) << face.name << ' ' << code;
      const Rect& frame = bitmap->frame();
      // The frame is unchanged only if it lies inside the square around the pen. A reach of 10
      // gives 21 pixels, from -10 to 10.
      ASSERT_EQ(IntersectRect(frame, {-reach, -reach, 2 * reach + 1, 2 * reach + 1}), frame)
          << face.name << ' ' << code;
    }
  }
}

TEST_F(BuiltinGlyphs, AGiantIsTheSameInAnyBands) {
  constexpr Size kPage = {1500, 2400};
  constexpr Size kBand = {kPage.width / 4, kPage.height / 25};
  for (const auto& [name, variant] : {std::pair{"HPCOB", kVariantBold}, {"HPCOB HO", kVariantItalic}}) {
    const FontRequest request = Request(name, 3500);
    ASSERT_EQ(GetGlyphBitmap(request, '@', variant), nullptr);
    Canvas page(kPage);
    ASSERT_TRUE(page.Draw(request, '@', variant, {-400, 2000}));
    // Ink from the first row to the last means that the glyph crosses all 25 bands.
    ASSERT_EQ(page.InkBox().height, kPage.height);

    // Each band is 375 by 96 and starts a quarter page further right than the one before, wrapping
    // after four.
    for (int32_t top = 0, left = 0; top < kPage.height;
         top += kBand.height, left = (left + kBand.width) % kPage.width) {
      Canvas band(kBand);
      ASSERT_TRUE(band.Draw(request, '@', variant, {-400 - left, 2000 - top}));
      for (int32_t y = 0; y < kBand.height; ++y) ASSERT_EQ(band.rows[y], page.rows[top + y].substr(left, kBand.width));
    }
  }
}

}  // namespace
}  // namespace kvx::test
