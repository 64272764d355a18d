/*
 * Checks how the font map is read into the catalogue, how its entries steer the choice of fonts,
 * and how it is written back. The fixture puts a map full of awkward lines in place before the job
 * begins; some tests replace it and begin another job. Writing happens at shutdown, so the last
 * test goes through several rounds of shutdown and job start.
 */
#include "fonts/catalogue/font_map.h"

#include <gmock/gmock.h>

#include "fonts/catalogue/catalogue.h"
#include "fonts/catalogue/font_choice.h"
#include "fonts/catalogue/permanent_fonts.h"
#include "fonts/font_layer.h"
#include "fonts/typefaces.h"

namespace kvx {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Lines before the first section, comments, lines without an indent and unknown sections are
// skipped. A section heading may lack its bracket, an indent may be a tab, and a record may stop
// early: ID 13 keeps its name although its typeface is no number.
constexpr std::string_view kMap =
    R"( 1 1 "Outside a section"
[Base]
; 1 1 Comment
 * -1 3 "HPCOB" 0 1200 100 0 0 0 -1 1200 2
 * -1 3 "Matches nothing" 0 1 1 0 0 0 -1 1 1
   -1 16686 Symbol 1 0 0 0 0 1 -1 0 1

[Optional fonts
// 2 2 Comment
3 3 "Not indented"
	12 900 "hpcobi" 0 0 0 0 1 1 -1 0 0 2 90 "my fonts/a.qx1"
   13 x "Two words" 1)"
    "\r\n \r\n[Other]\n 14 1 Ignored\n[Download]\n 15 1 Mine 0 0 0 0 0 0 0 0 0 0 0 mine.qx1";

class FontMapTest : public test::FontLayerTest {
 protected:
  void SetUp() override {
    dir_.Write("kvx32.map", kMap);
    dir_.Write("mine.qx1", "the user's");
    FontLayerTest::SetUp();
  }
};

TEST_F(FontMapTest, MarksBuiltInFontsAndAddsOthers) {
  const FontCatalogue& catalogue = Catalogue();
  EXPECT_EQ(catalogue.default_font, catalogue.base.First());
  EXPECT_EQ(catalogue.base.First()->download_status, DownloadStatus::kPermanentAgain);
  EXPECT_EQ(catalogue.win_fonts.FindTypeface(16686)->download_status, DownloadStatus::kPermanent);
  EXPECT_EQ(catalogue.optional.size(), 2u);
  EXPECT_EQ(catalogue.downloads.size(), 1u);
  EXPECT_EQ(FindFontById(12)->qx1_file, "my fonts/a.qx1");
  EXPECT_EQ(FindFontById(13)->name, "Two words");
  EXPECT_FALSE(IsTypefaceProportional(900));
  EXPECT_EQ(FindTypefaceSpacing(catalogue.optional, 900), false);
  EXPECT_EQ(FindTypefaceSpacing(catalogue.base, 900), std::nullopt);
  EXPECT_EQ(FindTypefaceSpacing(catalogue.base, 4101), true);
  // The name is matched in any letter case.
  EXPECT_EQ(FaceOf(ById(12)), "HPCOBI 120");

  // A download listed in the map is the user's file, so the end of the job must leave it in place.
  EndFontJob();
  EXPECT_EQ(dir_.Read("mine.qx1"), "the user's");
}

TEST_F(FontMapTest, TheLineDrawSymbolSetsAskForTheLineDrawFont) {
  dir_.Write("kvx32.map", "[Optional]\n -2 65534 HPCOBB 0 0 120 0 0 0 12 1000");
  StartJob();
  // The request differs from the entry in spacing and height, yet symbol set 12 is enough to reach
  // it.
  EXPECT_EQ(FaceOf(Realised({.symbol_set = 12, .spacing = 1, .height = 800})), "HPCOBB 120");
}

TEST_F(FontMapTest, ADownloadChosenByItsCharacteristicsIsSelectedByItsId) {
  dir_.Write("kvx32.map", "[Download]\n 15 1 HPCOB 0 1200 100 0 0 0 -1 1200");
  StartJob();
  // Width 150 is 1800 / 12, which matches the entry's pitch of 1200.
  const FontCriteria request = {.symbol_set = 277, .width = 150, .height = 100, .typeface = 1};
  EXPECT_EQ(RealizeFont(request).criteria.font_id, 15);
  EXPECT_EQ(RealizeFont({.symbol_set = 277, .width = 150, .height = 100, .typeface = 3}).criteria.font_id, kNoFontId);
}

TEST_F(FontMapTest, LoadsTheFontsMarkedPermanent) {
  EXPECT_TRUE(DownloadAllPermanentFonts());
  EXPECT_EQ(FaceOf({.handle = 0}), "HPCOB 100");
}

TEST_F(FontMapTest, IsWrittenAtShutdownOnlyWhenTheSettingsSaySoAndReadsBackTheSame) {
  ShutdownFontLibrary();
  EXPECT_EQ(dir_.Read("kvx32.map"), kMap);

  GetSettings().no_font_map_write = false;
  StartJob();
  ShutdownFontLibrary();
  const std::string written = dir_.Read("kvx32.map");
  EXPECT_THAT(written,
              StartsWith("[Base]\n"
                         "; Def  DFID Typeface                      Font Name Spacing Pitch Size Weight Style "
                         "Type Symbol   HMI DLStat WinFont WScale         QX1File\n\n"
                         "    *    -1        3                        \"HPCOB\"       0  1200  100      0     0 "
                         "   0     -1  1200      2       0    100              \"\"\n"));
  EXPECT_THAT(written, HasSubstr("      2     90 \"my fonts/a.qx1\"\n"));
  // The first heading takes 3 lines and the two later ones 4 each. The final 2 and 1 are the
  // optional fonts and the download from kMap.
  EXPECT_EQ(std::ranges::count(written, '\n'), 3 + 4 * 2 + 68 + 14 + 2 + 1);

  StartJob();
  ShutdownFontLibrary();
  EXPECT_EQ(dir_.Read("kvx32.map"), written);
}

}  // namespace
}  // namespace kvx
