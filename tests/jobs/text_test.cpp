// Where characters and underlines land: control codes, two-byte codes, margins, and all sixteen ways round.
#include <gtest/gtest.h>

#include "support/soft_fonts.h"
#include "support/test_host.h"

namespace kvx::test {
namespace {

// The default font has columns of 30 dots and lines of 50.
constexpr int kColumn = 30;
constexpr int kBaseline = kOriginY + 100;

// The picture as it looks after a quarter turn counter-clockwise.
std::string Turned(const std::string& picture) {
  const size_t width = picture.find('\n');
  std::string turned;
  for (size_t x = width; x-- > 0; turned += '\n') {
    for (size_t at = x; at < picture.size(); at += width + 1) turned += picture[at];
  }
  return turned;
}

std::string TurnPage(int orientation, int direction) {
  return Pcl("~&l" + std::to_string(orientation) + "O~&a" + std::to_string(90 * direction) + "P");
}

class Text : public testing::Test {
 protected:
  using Pair = std::pair<std::string, std::string>;

  std::vector<Page> Pages(const std::string& text) { return host_.Print(Pcl("~*p0x100Y" + text)); }
  Page OnePage(const std::string& text) { return Pages(text).at(0); }

  // The second of each pair says the same with plain moves.
  void ExpectAlike(std::initializer_list<Pair> cases) {
    for (const auto& [text, plain] : cases) {
      EXPECT_EQ(Pages(text), Pages(plain)) << text;
      EXPECT_GT(host_.page_count(), 0u) << text;
    }
  }

  // Spaces leave nothing on the page but their underline.
  Box Underline(const std::string& text) { return OnePage(text).InkBox(); }

  TestHost host_{{.catalogue_fonts = true}};
};

TEST_F(Text, ControlCodesMoveTheCursorAndShiftTheFont) {
  ExpectAlike({
      {"AB\rC", "AB~*p0XC"},
      {"AB\nC", "AB~*p150YC"},
      {"~&k1GAB\rC", "AB~*p0x150YC"},
      {"~&k2GAB\nC", "AB~*p0x150YC"},
      {"AB\bC\b\b\bD", "AB~*p30XC~*p0XD"},
      {"~(s1p4101TiWi\b\bX", "~(s1p4101Ti~&f0SWi~&f1SX"},
      {"~&a2LA\tB\tC", "~*p60XA~*p300XB~*p540XC"},
      {"~&a2LAB\fC", "~*p60XAB~E~*p60XC"},
      {"~)s3BA\016B\017C", "A~(s3BB~(s0BC"},
      {"A~&p1X\fB", "A~*p60XB"},
  });
}

TEST_F(Text, TwoBytesMakeOneCharacter) {
  ExpectAlike({
      {"~&t38PA\x80\x41"
       "B",
       "A\xC1"
       "B"},
      {"~&t31PA\x82\nB\xA1\xE0\fC", "A B\xA1 C"},
      {"~&t21PAA ~&t0PB", "  B"},
      {"~&t21PA~&t0PB", "B"},
  });
}

TEST_F(Text, IsCutAtTheRightMarginAndFlowsOnToTheNextPage) {
  ExpectAlike({
      {"~&a2MABCDE\r\nF", "ABC\r\nF"},
      {"~&a2MABCD~*p+30XE", "ABC  E"},
      {"~&a2M~*p120XAB", "    AB"},
      {"~*p2370XABC", "~*p2370XA"},
      {"~&l3FA\r\nB\r\nC", "A\r\nB\fC"},
      {"~&l0l3FA\r\nB\r\nC", "A\r\nB\r\nC"},
  });
}

TEST_F(Text, AFixedUnderlineFollowsTheCursorAlongTheLine) {
  EXPECT_EQ(Underline(" ~&d0D  ~&d@ "), (Box{kOriginX + kColumn, kBaseline + 5, 2 * kColumn, 3}));
  EXPECT_EQ(Underline("~&d0D ~*p500X"), (Box{kOriginX, kBaseline + 5, 500, 3}));
  EXPECT_EQ(OnePage("~&d0D  \r\n \t").InkCount(), (2 + 8) * kColumn * 3);
}

TEST_F(Text, AFloatingUnderlineLiesBelowTheBaselineByItsLargestFont) {
  const std::string soft_font =
      DownloadHeader(1, {}) + DownloadCharacter('a', BitmapCharacter{.picture = "#\n"}.Data());
  for (const std::string font : {"", "~(s16.66h8.5v0T", "~(s1p4101T", "~(s1p3b4148T", "~(s1p16602T", "~(1X"}) {
    const Box rule = Underline(soft_font + font + "~&d3D  ");
    EXPECT_GT(rule.y, kBaseline) << font;
    EXPECT_LT(rule.y, kBaseline + 12) << font;
  }

  const Box large = Underline("~(s1p48v4101T~&d3D ");
  const Box mixed = Underline("~(s1p12v4101T~&d3D ~(s48V ~(s12V ");
  EXPECT_GT(large.y, Underline("~(s1p12v4101T~&d3D ").y);
  EXPECT_EQ(std::pair(mixed.y, mixed.height), std::pair(large.y, 3));
}

TEST_F(Text, TurnsWithTheOrientationAndThePrintDirection) {
  const BitmapCharacter hook = {.picture = "###\n#..\n#..\n#..\n", .top = 4, .advance = 5};
  const std::string soft_font = DownloadHeader(1, {}) + DownloadCharacter('a', hook.Data()) + "~(1X";
  for (const std::string& font : {std::string(), soft_font}) {
    const std::string text = font + "~*p300x300Yaaa";
    // A dot ties the characters to the page. They sit a row low on the sheet however they turn: two rows, upside down.
    const std::string dotted = text + "~*p280x320Y~*c1a1b0P";
    const std::string upright = OnePage(text).Picture();
    const Box upright_box = OnePage(dotted).InkBox();
    for (int orientation = 0; orientation < 4; ++orientation) {
      for (int direction = 0; direction < 4; ++direction) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation << ", direction " << direction);
        std::string picture = upright;
        Box box = upright_box;
        for (int turn = 0; turn < orientation + direction; ++turn) {
          picture = Turned(picture);
          std::swap(box.width, box.height);
        }
        EXPECT_EQ(OnePage(TurnPage(orientation, direction) + text).Picture(), picture);
        const Box ink = OnePage(TurnPage(orientation, direction) + dotted).InkBox();
        EXPECT_NEAR(ink.width, box.width, 1);
        EXPECT_NEAR(ink.height, box.height, 2);
      }
    }
  }
}

TEST(TextInBands, LosesNothingAtTheirEdgesInAnyDirection) {
  // Lines that overlap, so that glyphs of both kinds of font straddle every band's edge at many heights.
  std::string lines = Pcl("~&k2G~&l5C~&d3D");
  for (int line = 0; line < 24; ++line) {
    lines += Pcl(line % 2 == 0 ? "~(s0p10h12v0s3T" : "~(s1p40v1s4101T") + "\xD0jgf_|W\xD8(Qy)\xD0jgf_|W\xD8(Qy)\n";
  }
  std::string job;
  for (int orientation = 0; orientation < 4; ++orientation) {
    for (int direction = 0; direction < 4; ++direction)
      job += TurnPage(orientation, direction) + Pcl("~*p0x99Y") + lines + "\f";
  }
  // With rows this long, the default buffer holds the page, and the host asks for bands of 120 rows.
  const std::vector<Page> whole = Print(job, {.row_alignment = 1024, .catalogue_fonts = true});
  ASSERT_EQ(whole.size(), 16u);
  EXPECT_EQ(Print(job, {.band_rows = 120, .row_alignment = 1024, .catalogue_fonts = true}), whole);
}

}  // namespace
}  // namespace kvx::test
