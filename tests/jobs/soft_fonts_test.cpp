/*
 * Prints PCL jobs that download bitmap and TrueType fonts, and compares the ink on the resulting
 * pages with pictures or boxes worked out by hand. A job is a string: a header names a font ID,
 * the characters after it carry no ID and so go into that font, and a selection makes text use it.
 * The fixture puts a common start before the job, prints it and checks how it ended. Several tests
 * print one job after another on the same host, so that anything left over from one would show in
 * the next.
 */
#include "support/soft_fonts.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace kvx::test {
namespace {

// The hook looks different when mirrored or turned, so a wrong orientation shows. Both pictures
// are 3 x 4 dots, so swapping one for the other changes the shape but not the spacing.
constexpr char kHook[] = "###\n#..\n#..\n#..\n";
constexpr char kCross[] = ".#.\n###\n.#.\n.#.\n";

// With an advance of 4, characters three dots wide stand one blank column apart: a hook and then a
// cross give "###" + "." + ".#." in the top row.
std::string Bitmap(int code, const std::string& picture) {
  return DownloadCharacter(code, BitmapCharacter{.picture = picture, .top = 3, .advance = 4}.Data());
}

// Glyphs whose edges lie on whole dots at 24 points, where an em is 100 dots.
TrueTypeBuilder Boxes() {
  // Tests refer to these glyphs by number: 'A' is 1 and 0x2020 is 2, so the order of the calls
  // matters. At 1000 units to the em, ten units make a dot: 'A' has ink from 10 to 40 dots, is 50
  // high and advances 50; the other is 10 x 20 and advances 20.
  TrueTypeBuilder font;
  font.Add('A', BoxGlyph(100, 0, 400, 500), 500);
  font.Add(0x2020, BoxGlyph(0, 0, 100, 200), 200);
  return font;
}

// The cursor is put well inside the page, and a TrueType font at 24 points.
const std::string kStart = Pcl("~E~*p300x300Y~(s1p24V");
// These must agree with the cursor move in kStart. Tests that turn the page or print something
// first repeat that move, so that the same constants still hold.
constexpr int kCursorX = kOriginX + 300;
constexpr int kCursorY = kOriginY + 300;

// Outlines are filled a dot generously at their edges.
testing::AssertionResult HasInkIn(const Page& page, const Box& box) {
  const Box ink = page.InkBox();
  // The largest of the four differences decides, so position and size may each be one dot off: a
  // width of 80 passes with 79 to 81.
  const int error = std::max({std::abs(ink.x - box.x), std::abs(ink.y - box.y), std::abs(ink.width - box.width),
                              std::abs(ink.height - box.height)});
  return error <= 1 ? testing::AssertionSuccess() : testing::AssertionFailure() << "ink in " << ink << ", not " << box;
}

class SoftFonts : public testing::Test {
 protected:
  // Every job must end well and leave the work directory as it found it.
  std::vector<Page> Pages(const std::string& commands) {
    const std::vector<std::string> files = host_.work_dir().Names();
    // The form feed ejects the last page, so a job need not end its own.
    std::vector<Page> pages = host_.Print(kStart + commands + "\f");
    EXPECT_EQ(host_.status(), 0u);
    EXPECT_EQ(host_.work_dir().Names(), files);
    return pages;
  }
  // at() throws if the job gave no page, which fails the test instead of reading past the end.
  // Jobs that may print nothing have to call Pages.
  Page OnePage(const std::string& commands) { return Pages(commands).at(0); }
  std::string Picture(const std::string& commands) { return OnePage(commands).Picture(); }

  TestHost host_;
};

TEST_F(SoftFonts, BitmapHeadersAndClassesPrintAlike) {
  for (const SoftFontHeader& header : {SoftFontHeader{}, SoftFontHeader{.format = 20}, UniversalBitmapHeader(300)}) {
    for (const bool compressed : {false, true}) {
      const BitmapCharacter hook = {.picture = kHook, .left = 2, .top = 3, .advance = 5, .compressed = compressed};
      const Page page = OnePage(DownloadHeader(1, header) + DownloadCharacter('a', hook.Data()) + Pcl("~(1Xaa"));
      EXPECT_EQ(page.Picture(), "###..###\n#....#..\n#....#..\n#....#..\n") << header.format;
      // A top of 3 puts the first row two dots above the cursor's row, hence the -2. The width is
      // one advance of 5 plus the 3 dots of the second hook.
      EXPECT_EQ(page.InkBox(), (Box{kCursorX + 2, kCursorY - 2, 8, 4})) << header.format;
    }
  }
}

// Live soft fonts pay for themselves from the memory that the job's bytes allow; no count of them fails a job.
TEST_F(SoftFonts, ThousandsOfLiveFontsAllPrint) {
  constexpr int kFonts = 3000;
  std::string job;
  for (int id = 0; id < kFonts; ++id) job += DownloadHeader(id, {}) + Bitmap('a', id % 2 == 0 ? kHook : kCross);
  // The first and the last font are printed. ID 0 is even and holds the hook, 2999 is odd and
  // holds the cross, so a mix-up of the fonts shows.
  for (const int id : {0, kFonts - 1}) job += Pcl("~(" + std::to_string(id) + "Xa");
  EXPECT_EQ(Picture(job), "###..#.\n#...###\n#....#.\n#....#.\n");
}

TEST(SoftFontResolution, BitmapsAreScaledToTheDevice) {
  const auto ink = [](const SoftFontHeader& header, uint32_t dpi) {
    const BitmapCharacter block = {.picture = SolidPicture(20, 40), .top = 40, .advance = 30};
    const std::string job = kStart + DownloadHeader(1, header) + DownloadCharacter('a', block.Data()) + Pcl("~(1Xaa\f");
    const Box box = PrintPage(job, {.x_dpi = dpi, .y_dpi = dpi}).InkBox();
    return std::pair(box.width, box.height);
  };
  // Two blocks measure 30 + 20 = 50 by 40 dots in the font's own resolution. A 300 dpi font
  // doubles to 100 x 80 on a 600 dpi device, a 600 dpi font stays as it is there, and it halves to
  // 25 x 20 at 300 dpi.
  EXPECT_EQ(ink({}, 600), std::pair(100, 80));
  EXPECT_EQ(ink({.format = 20, .dpi = 600}, 600), std::pair(50, 40));
  EXPECT_EQ(ink(UniversalBitmapHeader(600), 300), std::pair(25, 20));
}

TEST_F(SoftFonts, ATwoByteBitmapFontPrintsItsUpperHalfFromTheSecondBlockOfCodes) {
  // Byte 0xE1 is 0x80 + 0x61, and finds its character at 0x8000 + 0x61.
  const std::string font =
      DownloadHeader(1, UniversalBitmapHeader(300)) + Bitmap('a', kHook) + Bitmap(0x8000 + 0x61, kCross);
  EXPECT_EQ(Picture(font + Pcl("~(1Xa\xE1")), "###..#.\n#...###\n#....#.\n#....#.\n");
}

TEST_F(SoftFonts, CharactersArriveJustBeforeUseInANamelessFontZero) {
  // The selection without a number means ID 0.
  const std::string font = DownloadHeader(0, {.format = 20, .name = std::string(16, ' ')}) + Pcl("~*c4F~(X");
  // Code 300 does not fit in a byte and is never printed; its download must not disturb the ones
  // around it. Code 0 is printed as transparent data, since a bare NUL in text is a control code,
  // and it is appended as a char because a string literal would end there.
  EXPECT_EQ(Picture(font + Bitmap('a', kHook) + "a" + Bitmap(300, kHook) + Bitmap(255, kCross) + "\xFF" +
                    Bitmap(0, kHook) + Pcl("~&p1X") + '\0'),
            "###..#..###\n#...###.#..\n#....#..#..\n#....#..#..\n");
}

TEST_F(SoftFonts, ALargeCharacterArrivesInContinuationBlocks) {
  std::string picture;
  // Row y has y + 1 dots of ink, so no two rows are alike and a lost or shifted row shows.
  // Uncompressed, 900 rows of 113 bytes come to 101,700 bytes, which takes at least four blocks of
  // 32767.
  for (int y = 0; y < 900; ++y) picture += std::string(y + 1, '#') + std::string(899 - y, '.') + '\n';
  for (const bool compressed : {false, true}) {
    const BitmapCharacter triangle = {.picture = picture, .compressed = compressed};
    const std::string download = DownloadCharacter('a', triangle.Data(), compressed ? 1000 : 32767);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two pictures of some 810,000
    // characters.
    EXPECT_TRUE(Picture(DownloadHeader(1, {}) + download + Pcl("~(1Xa")) == picture) << compressed;
  }
}

TEST_F(SoftFonts, AFontMadeForAnOrientationLiesOnTheSheetAsDownloaded) {
  const BitmapCharacter upright = {.picture = "##\n#.\n#.\n", .left = 1, .top = 7};
  // These are the upright character after one, two and three quarter turns counter-clockwise.
  // After one turn, left is minus the old top, -7, and top is the old left plus width, 1 + 2 = 3.
  const BitmapCharacter turned[] = {{.picture = "#..\n###\n", .left = -7, .top = 3, .orientation = 1},
                                    {.picture = ".#\n.#\n##\n", .left = -3, .top = -4, .orientation = 2},
                                    {.picture = "###\n..#\n", .left = 4, .top = -1, .orientation = 3}};
  for (const BitmapCharacter& character : turned) {
    // The page takes its orientation from the outer character, but the font from the one passed
    // in. So the upright font is turned by the printer, while the other was downloaded already
    // turned, and both pages must be equal.
    const auto print = [&](const BitmapCharacter& used) {
      return OnePage(Pcl("~&l" + std::to_string(character.orientation) + "O~*p300x300Y") +
                     DownloadHeader(1, {.orientation = used.orientation}) + DownloadCharacter('a', used.Data()) +
                     Pcl("~(1Xa"));
    };
    EXPECT_EQ(print(character), print(upright)) << character.orientation;
  }
}

TEST_F(SoftFonts, TrueTypeFontsPrintWhateverTheirNameAndWeight) {
  for (const int format : {15, 16}) {
    SoftFontHeader header = TrueTypeHeader(Boxes().Tables(), format);
    header.name = format == 15 ? "    " : "../%n%s\\CON";
    header.stroke_weight = -1;
    const Page page = OnePage(DownloadTrueTypeFont(1, header, Boxes()) + Pcl("~(1XAA"));
    // The second A starts 50 dots after the first, so the ink runs from 10 to 90.
    EXPECT_TRUE(HasInkIn(page, {kCursorX + 10, kCursorY - 50, 80, 50})) << format;
  }
}

TEST_F(SoftFonts, CompoundGlyphsUseComponentsThatHaveNoCode) {
  TrueTypeBuilder font = Boxes();
  // This becomes glyph 3, after the two boxes, which is the number the compound glyph uses. Moved
  // by 300 and 600 it covers 300 to 500 across and 600 to 700 up; together with 'A' that makes 40
  // x 70 dots.
  font.glyphs.push_back({0, BoxGlyph(0, 0, 200, 100)});
  font.Add('B', CompositeGlyph({{.glyph = 1}, {.glyph = 3, .dx = 300, .dy = 600}}));
  const Page page = OnePage(DownloadTrueTypeFont(1, TrueTypeHeader(font.Tables()), font) + Pcl("~(1XB"));
  EXPECT_TRUE(HasInkIn(page, {kCursorX + 10, kCursorY - 70, 40, 70}));
}

TEST_F(SoftFonts, GlyphsPastTheLastLongMetricAdvanceLikeIt) {
  SfntTables tables = Boxes().Tables();
  // The word at offset 34 is the count of long metrics. With only one, glyphs 1 and 2 have just a
  // side bearing in hmtx and take over the advance of 700, or 70 dots. The last B therefore starts
  // at 140 and ends at 150, and the ink, from 10, is 140 wide.
  tables["hhea"] = WithWord(tables["hhea"], 34, 1);
  tables["hmtx"] = Words({700, 0, 0, 0});
  const std::string font = DownloadTrueTypeFont(1, TrueTypeHeader(tables), Boxes()) + Pcl("~(1XA");
  const std::string late = DownloadCharacter('B', TrueTypeCharacter(2, Boxes().glyphs[2].data));
  EXPECT_TRUE(HasInkIn(OnePage(font + late + "BB"), {kCursorX + 10, kCursorY - 50, 140, 50}));
}

TEST_F(SoftFonts, AnUnboundFontIsSelectedForTheWindowsSymbolSet) {
  SoftFontHeader header = TrueTypeHeader(Boxes().Tables());
  header.font_type = 11;
  header.symbol_set = 56;
  header.typeface = 999;
  for (const char* selection : {"~(19U~(1X", "~(19U~(s999T"}) {
    // In the Windows set 0x86 is the dagger, U+2020, so the narrow box comes first and A starts 20
    // dots later. The literal is split because "\x86A" would be read as one longer hex escape.
    const Page page = OnePage(DownloadTrueTypeFont(1, header, Boxes()) + Pcl(selection) +
                              "\x86"
                              "A");
    EXPECT_TRUE(HasInkIn(page, {kCursorX, kCursorY - 50, 60, 50})) << selection;
  }
}

TEST_F(SoftFonts, ATrueTypeFontMayBeSelectedBeforeItHasCharacters) {
  SoftFontHeader header = TrueTypeHeader(Boxes().Tables());
  header.typeface = 999;
  // The limit of 20 bytes makes even this small outline arrive in several blocks.
  const std::string character = DownloadCharacter('A', TrueTypeCharacter(1, Boxes().glyphs[1].data), 20);
  for (const char* selection : {"~(0X", "~(s999T"}) {
    // Text that the font cannot print yet, on this page and on a page before.
    for (const char* before : {"B", "~*c9a9b0P\f"}) {
      const std::vector<Page> pages =
          Pages(DownloadHeader(0, header) + Pcl(selection) + Pcl(before) + Pcl("~*p300x300Y") + character + "A");
      EXPECT_TRUE(HasInkIn(pages.back(), {kCursorX + 10, kCursorY - 50, 30, 50})) << selection << before;
    }
  }
}

TEST_F(SoftFonts, AFontThatCannotBeConvertedIsSubstituted) {
  SfntTables tables = Boxes().Tables();
  tables.erase("head");
  // Only the presence of ink is checked, as the shape depends on the font that stands in.
  EXPECT_GT(OnePage(DownloadTrueTypeFont(1, TrueTypeHeader(tables), Boxes()) + Pcl("~(1XA")).InkCount(), 0);
}

TEST_F(SoftFonts, TrueTypeTextKeepsTheGlyphItWasSetIn) {
  const TrueTypeBuilder font = Boxes();
  const std::string first = DownloadTrueTypeFont(1, TrueTypeHeader(font.Tables()), font) + Pcl("~(1XA");
  const std::string tall = DownloadCharacter('A', TrueTypeCharacter(2, BoxGlyph(0, 0, 100, 800)));
  // The first A is 30 x 50 dots; the second, 10 x 80, starts one advance of A later.
  for (const std::string& redefined :
       {first + tall + "A", first + DownloadHeader(1, TrueTypeHeader(font.Tables())) + tall + Pcl("~(1XA")}) {
    EXPECT_TRUE(HasInkIn(OnePage(redefined), {kCursorX + 10, kCursorY - 80, 50, 80}));
  }
}

TEST_F(SoftFonts, FontControl) {
  // Controls act on the last ID and character code given, here font 1 and 'b'. So 2F deletes the
  // font, but after 2d it aims at font 2 and font 1 stays. Deleting code 98 takes 'b' and spares
  // the 'a' that is printed; 97 takes 'a'. 5F makes the font permanent, which protects it from 1F
  // and a reset but not from 0F.
  const std::pair<const char*, bool> survives[] = {
      {"~*c0F", false},     {"~*c5F~*c0F", false}, {"~*c1F", false},    {"~*c5F~*c1F", true},
      {"~*c5f4f1F", false}, {"~*c2F", false},      {"~*c2d2F", true},   {"~E", false},
      {"~*c5F~E", true},    {"~*c98e3F", true},    {"~*c97e3F", false}, {"~*c9F", true},
  };
  for (const auto& [control, expected] : survives) {
    const std::string job = DownloadHeader(1, {}) + Bitmap('a', kHook) + Bitmap('b', kCross) + Pcl(control);
    const std::vector<Page> pages = Pages(job + Pcl("~*p300x300Y~(1Xa"));
    // Without the font or its character the job may give no page at all, so that is tested first.
    EXPECT_EQ(!pages.empty() && pages[0].Picture() == kHook, expected) << control;
  }
}

TEST_F(SoftFonts, AnAssignedIdNamesTheSelectedFontEvenAfterTheOriginalIsDeleted) {
  const std::string assigned = DownloadHeader(1, {}) + Bitmap('a', kHook) + Pcl("~(1X~*c7d6F");
  for (const char* after : {"", "~*c1d2F"}) {
    // Other fonts are selected in between, so the hook can only come from ID 7 and not from a
    // selection still in force.
    EXPECT_EQ(Picture(assigned + Pcl(after) + Pcl("~(3@~(s0p10h12v3T~*p300x300Y~(7Xa")), kHook) << after;
  }
}

TEST_F(SoftFonts, TextKeepsTheFontItWasSetIn) {
  // The 'b' is downloaded after the font has already printed, so the font grows in the middle of a
  // page.
  const std::string first = DownloadHeader(1, {}) + Bitmap('a', kHook) + Pcl("~(1Xa") + Bitmap('b', kHook) + "b";
  const std::string second = DownloadHeader(1, {}) + Bitmap('a', kCross) + Pcl("~(1Xa");
  const char* const expected = "###.###..#.\n#...#...###\n#...#....#.\n#...#....#.\n";
  EXPECT_EQ(Picture(first + second), expected);
  // The first deletion hits font 1, the last ID named, while its text waits on an unfinished page;
  // the second removes all fonts before the page is ejected.
  EXPECT_EQ(Picture(first + Pcl("~*c2F") + second + Pcl("~*c0F")), expected);
  EXPECT_EQ(Picture(first + Bitmap('a', kCross) + "a"), expected);
}

TEST_F(SoftFonts, NothingOfAFontOutlivesItsJob) {
  // This shows what selecting ID 1 gives when there is no such font, for comparison with the later
  // jobs.
  const Page before = OnePage(Pcl("~(1Xa"));
  const std::string font = DownloadHeader(1, {}) + Bitmap('a', kHook) + Pcl("~*c5F~(1Xa");
  // The job is dropped with one page ejected and a second begun, while its font is marked
  // permanent.
  host_.Abandon(font + "\fa" + std::string(300, ' '));
  EXPECT_EQ(OnePage(Pcl("~(1Xa")), before);
  EXPECT_EQ(Picture(font), kHook);
  EXPECT_EQ(OnePage(Pcl("~(1Xa")), before);
  // Nor does its face stand in for another font of its name.
  EXPECT_EQ(Picture(DownloadHeader(1, {}) + Bitmap('a', kCross) + Pcl("~*c5F~(1Xa")), kCross);
}

TEST_F(SoftFonts, ADownloadLeavesFontsOfTheSameNameAlone) {
  // The fixture compares only the names in the work directory, so the contents are read back at
  // the end.
  host_.work_dir().Write("sample.qx1", "the user's");
  host_.work_dir().Write("temp.sfp", "the user's");
  const Page before = OnePage("a");
  // Both fonts carry the same name, so only their IDs can tell the hook from the cross.
  for (const char* name : {"Sample", "Hpcob", "Courier", "NUL"}) {
    const std::string fonts = DownloadHeader(1, {.name = name}) + Bitmap('a', kHook) +  //
                              DownloadHeader(2, {.name = name}) + Bitmap('a', kCross);
    EXPECT_EQ(Picture(fonts + Pcl("~(1Xa~(2Xa")), "###..#.\n#...###\n#....#.\n#....#.\n") << name;
  }
  EXPECT_EQ(OnePage("a"), before);
  EXPECT_EQ(host_.work_dir().Read("sample.qx1") + host_.work_dir().Read("temp.sfp"), "the user'sthe user's");
}

}  // namespace
}  // namespace kvx::test
