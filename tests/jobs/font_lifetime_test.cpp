// How long fonts and their characters last: across macros, pages and their own changes.
#include <gtest/gtest.h>

#include "support/soft_fonts.h"
#include "support/test_host.h"

namespace kvx::test {
namespace {

// Two pictures of the same width but with 3 and 2 dots of ink, so both a picture and an ink count
// tell which version of a character was printed.
constexpr char kBar[] = "###\n";
constexpr char kDots[] = "#.#\n";

// The advance of 4 leaves one blank column after the three of the picture, so neighbours never
// touch.
std::string Mark(int code, const std::string& picture) {
  return DownloadCharacter(code, BitmapCharacter{.picture = picture, .advance = 4}.Data());
}

std::vector<std::string> Pictures(const std::string& job) {
  std::vector<std::string> pictures;
  for (const Page& page : Print(job)) pictures.push_back(page.Picture());
  return pictures;
}

TEST(FontLifetime, TextShowsEachCharacterAsItWasWhenSet) {
  const std::string font = DownloadHeader(1, {.pitch = 16, .typeface = 77}) + Mark('a', kBar);
  const std::string by_id = Pcl("~(1X");
  // Two characters in a row give "###.#.#". Where a code has no character when it is set, it still
  // moves the cursor by 4 columns: in "###.....#.#" the last mark starts at column 8. Defining the
  // character later does not fill that gap, and deleting it does not remove the mark already set.
  const struct {
    const char* what;
    std::string job;
    std::vector<std::string> pages;
  } cases[] = {
      {"downloaded inside a macro", Pcl("~&f1y0X") + font + by_id + Pcl("a~&f1X~&f2X"), {kBar}},
      {"defined after it was set", font + by_id + "ab" + Mark('b', kDots) + "b", {"###.....#.#\n"}},
      {"deleted after it was set", font + by_id + Pcl("a~*c3Fa") + Mark('b', kDots) + "b", {"###.....#.#\n"}},
      {"redefined between pages", font + by_id + "a\f" + Mark('a', kDots) + "a", {kBar, kDots}},
      {"in a font chosen by its looks", font + Pcl("~(s1p77Ta") + Mark('a', kDots) + "a", {"###.#.#\n"}},
      {"redefined by a called macro",
       font + Pcl("~&f1y0X") + Mark('a', kDots) + Pcl("~&f1X~(1Xa~&f3Xa"),
       {"###.#.#\n"}},
      {"copied to another ID", font + by_id + Pcl("~*c2d6F~*c1d2F~(3@~(2Xa\fa"), {kBar, kBar}},
  };
  for (const auto& [what, job, pages] : cases) EXPECT_EQ(Pictures(job), pages) << what;
}

TEST(FontLifetime, CodesCanBeRecycledManyTimesOnOnePage) {
  // A driver that uses a font as a cache of 100 glyphs, five times over.
  std::string job = DownloadHeader(1, {}) + Pcl("~(1X");
  for (int i = 0; i < 500; ++i) {
    const int code = 128 + i % 100;
    // Rounds 0, 2 and 4 use the bar, rounds 1 and 3 the dots.
    job += Mark(code, i / 100 % 2 == 0 ? kBar : kDots) + static_cast<char>(code);
  }
  // 1300 dots. If the page showed the latest picture of each code, all 500 marks would be bars and
  // give 1500.
  EXPECT_EQ(PrintPage(job).InkCount(), 300 * 3 + 200 * 2);
}

TEST(FontLifetime, EveryRedefinitionOfACharacterOnThePageKeepsTheFont) {
  std::string job = DownloadHeader(1, {}) + Pcl("~(1X");
  std::string row;
  for (int i = 0; i < 200; ++i) {
    const char* picture = i % 2 == 0 ? kBar : kDots;
    job += Mark('a', picture) + "a";
    // Takes the picture without its line break and adds the blank column of the advance.
    row += std::string(picture, 3) + '.';
  }
  // The last blank column lies beyond the last ink and is not part of the picture, so the line
  // break takes its place.
  row.back() = '\n';
  EXPECT_EQ(Pictures(job), std::vector{row});
}

// Only deleting the font takes an assigned ID away; a header downloaded under it, or deleting every soft font, does
// not: the ID may stand for a resident font.
TEST(FontLifetime, AnAssignedIdOutlivesAHeaderDownloadedUnderIt) {
  // Selects a resident font by pitch and assigns ID 1 to it.
  const std::string assign = Pcl("~(s12H~*c1D~*c6F");
  const std::string font = DownloadHeader(1, {.pitch = 16, .typeface = 77}) + Mark('a', kBar);
  EXPECT_EQ(PrintPage(assign + font + Pcl("~(1Xa")), PrintPage(Pcl("~(s12Ha")));
  EXPECT_EQ(PrintPage(assign + Pcl("~*c0F") + font + Pcl("~(1Xa")), PrintPage(Pcl("~(s12Ha")));
  // ~*c2F deletes the font with the current ID, here 1, so the header that follows defines the ID
  // afresh.
  EXPECT_EQ(Pictures(assign + Pcl("~*c2F") + font + Pcl("~(1Xa")), std::vector<std::string>{kBar});
}

TEST(FontLifetime, DozensOfFontsGrowFromPageToPageOverAllTheirCodes) {
  constexpr int kFonts = 64;
  constexpr int kCodesPerPage = 32;
  std::string job;
  for (int font = 0; font < kFonts; ++font) job += DownloadHeader(font, {.name = ""});
  for (int first = 0; first < 256; first += kCodesPerPage) {
    for (int font = 0; font < kFonts; ++font) {
      // Gives each font a line of its own, 10 units below the last.
      job += Pcl("~*c" + std::to_string(font) + "D~(" + std::to_string(font) + "X~*p100x+10Y");
      for (int code = first; code < first + kCodesPerPage; ++code) {
        // ~&p1X prints the next byte as a character whatever its value, which codes such as 10, 12
        // and 27 need.
        job += Mark(code, font % 2 == 0 ? kBar : kDots) + Pcl("~&p1X") + static_cast<char>(code);
      }
    }
    job += '\f';
  }
  const std::vector<Page> pages = Print(job);
  ASSERT_EQ(pages.size(), 256u / kCodesPerPage);
  // Half of the 64 fonts draw 3 dots and half 2, for 32 codes each: 32 * 32 * 5 = 5120.
  for (const Page& page : pages) EXPECT_EQ(page.InkCount(), kFonts / 2 * kCodesPerPage * (3 + 2));
}

TEST(FontLifetime, AFontThatALateCharacterSpoilsIsSubstituted) {
  TrueTypeBuilder font;
  const int glyph = font.Add('A', BoxGlyph(0, 0, 500, 500), 600);
  // At 16 units per em the box of 30000 units downloaded below is 1875 ems wide. The header alone
  // is still usable.
  font.units_per_em = 16;
  // The space puts the font to use before its character arrives, and the carriage return takes the
  // cursor back, so that A lands where the page compared with it has it.
  const std::string job = DownloadHeader(1, TrueTypeHeader(font.Tables())) + Pcl("~(1X \r") +
                          DownloadCharacter('A', TrueTypeCharacter(glyph, BoxGlyph(0, 0, 30000, 30000))) + "A";
  EXPECT_EQ(PrintPage(job).Picture(), PrintPage(Pcl("~(s12HA")).Picture());
}

TEST(FontLifetime, AFontThatFoundNoSlotPrintsOnTheNextPage) {
  std::string job;
  // 200 different symbol sets ask for as many fonts on one page, each A set over the last.
  for (int number = 100; number < 300; ++number) job += Pcl("~(" + std::to_string(number) + "UA\r");
  // The last selection is still in force on the second page and now gets its font, so A prints as
  // on a page of its own.
  EXPECT_EQ(Print(job + "\fA").at(1), PrintPage("A"));
}

}  // namespace
}  // namespace kvx::test
