/*
 * Sets palettes and foreground colours by command, draws a rule or a letter, and reads the colour,
 * depth or amount of ink back from the printed page. ForegroundAfter is the common path: it
 * appends a rule to the commands and samples one pixel, so a table of commands and colours is
 * enough for the palette's own rules. The other tests look at whole pages, because depth,
 * dithering and overlapping colours show only there.
 */
#include <gtest/gtest.h>

#include "support/test_host.h"

namespace kvx::test {
namespace {

using namespace std::string_literals;

// Indices of three bits sent by plane, with eight bits to a primary. The s suffix keeps the NUL
// bytes, at the first of which a plain literal would end.
const std::string kThreeBits = Block("*v", "\0\0\3\10\10\10"s);
const std::string kOrangeAtOne = kThreeBits + Pcl("~*v255a128b0c1I");
constexpr uint32_t kOrange = 0xFF8000;
constexpr uint32_t kRed = 0xFF0000;

// The colour of a rule.
uint32_t ForegroundAfter(const std::string& commands) {
  const std::string rule = Pcl("~*p300x300Y~*c40a40b0P");
  // At 75 dpi the rule is 10 pixels square, and this pixel lies near its middle, clear of rounding
  // at the edges.
  return PrintPage(commands + rule + "\f", {.x_dpi = 75, .y_dpi = 75}).At(98, 117);
}

TEST(Palette, CommandsDecideTheForeground) {
  // Index 1 of the colour palettes is red until it is assigned, so orange tells that the assigned
  // palette is in use. 257 selects 257 - 256 = 1. The first case draws in black beforehand, since
  // bare paper would be white too.
  const struct {
    const char* what;
    std::string commands;
    uint32_t colour;
  } cases[] = {
      {"white on a page without colour", Pcl("~*p300x300Y~*c40a40b0P~*v0S"), kWhite},
      {"inks", Pcl("~*r-3U~*v1S"), 0x00FFFF},
      {"inks over grey", Pcl("~*r-4U~*v2S"), 0x00C0C0},
      {"no such simple palette", Pcl("~*r3u2U~*v1S"), kRed},
      {"a simple palette cannot be changed", Pcl("~*r3U~*v9a9b9c1i1S"), kRed},
      {"components are clamped", kThreeBits + Pcl("~*v300a128b0c1i1S"), kOrange},
      {"an index above 255 wraps", kOrangeAtOne + Pcl("~*v257S"), kOrange},
      {"but cannot be assigned", kThreeBits + Pcl("~*v9a9b9c257i1S"), kRed},
      {"the foreground is a copy", kThreeBits + Pcl("~*v1s9a9b9c1I"), kRed},
      {"indices of no bits are refused", kOrangeAtOne + Block("*v", "\0\0\0\10\10\10"s) + Pcl("~*v1S"), kOrange},
      {"three bits by pixel are refused", kOrangeAtOne + Block("*v", "\0\1\3\10\10\10"s) + Pcl("~*v1S"), kOrange},
      {"a short header is refused", kOrangeAtOne + Block("*v", "\0\0\3\10\10"s) + Pcl("~*v1S"), kOrange},
      {"copied and selected", kOrangeAtOne + Pcl("~&p5i6C") + kThreeBits + Pcl("~&p5S~*v1S"), kOrange},
      {"deleted", kOrangeAtOne + Pcl("~&p5i6c2C") + kThreeBits + Pcl("~&p5S~*v1S"), kRed},
      {"the active one deleted", kOrangeAtOne + Pcl("~&p0i2C~*v1S"), kBlack},
      {"pushed and popped", kOrangeAtOne + Pcl("~*p0P~*r3U~*p0p1p1p1P~*v1S"), kOrange},
      {"popped under the selected ID", kOrangeAtOne + Pcl("~*p0P") + kThreeBits + Pcl("~&p5i6c5S~*p1P~&p0s5S~*v1S"),
       kOrange},
      {"the stack cleared", kOrangeAtOne + Pcl("~*p0P~*r3U~&p1C~*p1P~*v1S"), kRed},
      {"a reset", kOrangeAtOne + Pcl("~*v1S~E~*v1S"), kBlack},
      {"monochrome mode: 0 is white", kOrangeAtOne + Pcl("~&b1M~*v0S"), kWhite},
      {"monochrome mode: 7 is black", kOrangeAtOne + Pcl("~&b1M~*v7S"), kBlack},
      {"monochrome mode: the components are white", kOrangeAtOne + Pcl("~*v0a0b0c~&b1M~*v2i2S"), kWhite},
  };
  for (const auto& test : cases) EXPECT_EQ(ForegroundAfter(test.commands), test.colour) << test.what;
}

TEST(Palette, ForegroundOutlivesThePageAndOnlyPagesThatUseItAreInColour) {
  const std::string rule = Pcl("~*p0x0Y~*c2a1b0P\f");
  const std::vector<Page> pages = Print(Pcl("~*r3U~*v2S") + rule + rule + Pcl("~*v0S") + rule);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1].Picture(), "GG\n");
  EXPECT_EQ(pages[1].bits, 4);
  EXPECT_EQ(pages[2].Picture(), "##\n");
  EXPECT_EQ(pages[2].bits, 1);
}

TEST(Palette, AHostWithoutColourKeepsTheForegroundBlack) {
  for (const char* white : {"~*v0S", "~&v0S"}) {
    const Page page = PrintPage(Pcl(white) + Pcl("~*p0x0Y~*c40a40b0P\f"), {.x_dpi = 75, .y_dpi = 75, .colour = false});
    // 40 units of 1/300 inch are 10 pixels at 75 dpi, so 100 is a solid black rule and the choice
    // of white had no effect.
    EXPECT_EQ(page.InkBox().width * page.InkBox().height, 100) << white;
    EXPECT_EQ(page.InkCount(), 100) << white;
  }
}

TEST(Palette, TextKeepsItsColourOverAnother) {
  const Page page = PrintPage(Pcl("~*r3U~*v4S~*p0x0Y~*c60a60b0P~*v3S~*p10x50YH\f"));
  const std::string picture = page.Picture();
  EXPECT_NE(picture.find('Y'), std::string::npos);
  EXPECT_EQ(picture.find_first_not_of("BY\n"), std::string::npos);
}

TEST(Palette, MonochromeModeDithersColours) {
  const Page page = PrintPage(Pcl("~&b1M~*v1S~*p0x0Y~*c100a100b0P\f"));
  EXPECT_EQ(page.bits, 1);
  EXPECT_NEAR(page.InkCount(), 7000, 200) << "red is 70 % dark";
}

}  // namespace
}  // namespace kvx::test
