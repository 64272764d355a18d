/*
 * Checks the tables that palettes start with, both those chosen by a simple colour code and those
 * described by a six-byte header. Each case lists the expected first entries, and the rest of the
 * table has to be black. Codes and headers that are not accepted have to give no palette at all.
 */
#include "render/colour/palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx {
namespace {

constexpr ColourKey Rgb(uint32_t red, uint32_t green, uint32_t blue) { return MakeColourKey(red, green, blue); }

const ColourKey kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0), kBlue = Rgb(0, 0, 255);
const ColourKey kYellow = Rgb(255, 255, 0), kMagenta = Rgb(255, 0, 255), kCyan = Rgb(0, 255, 255);
// Bit 0 of the index is red, bit 1 green and bit 2 blue, so index 3 is yellow. In the CMY table
// below the bits are cyan, magenta and yellow, which makes it this one reversed: index 3 is blue.
const std::vector<ColourKey> kRgbCorners = {kBlack, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite};
const std::vector<ColourKey> kCmyCorners = {kWhite, kCyan, kMagenta, kBlue, kYellow, kGreen, kRed, kBlack};

std::vector<ColourKey> Twice(std::vector<ColourKey> entries) {
  entries.insert(entries.end(), entries.begin(), entries.end());
  return entries;
}

// Code 4 repeats the eight corners, so index 8 + i has the colour of i. In code -4 the upper three
// bits pick the corner and the lowest bit picks full strength over 192: index 2 is the weaker
// cyan, 3 the full one, and both blacks are alike.
TEST(Palettes, SimpleColoursAreTheirTables) {
  const struct {
    int32_t code;
    ColourSpace space;
    std::vector<ColourKey> entries;
  } kCases[] = {
      {1, ColourSpace::kStandardRgb, {kWhite, kBlack}},
      {3, ColourSpace::kStandardRgb, kRgbCorners},
      {-3, ColourSpace::kDeviceCmy, kCmyCorners},
      {4, ColourSpace::kStandardRgb, Twice(kRgbCorners)},
      {-4,
       ColourSpace::kDeviceCmy,
       {Rgb(192, 192, 192), kWhite, Rgb(0, 192, 192), kCyan, Rgb(192, 0, 192), kMagenta, Rgb(0, 0, 192), kBlue,
        Rgb(192, 192, 0), kYellow, Rgb(0, 192, 0), kGreen, Rgb(192, 0, 0), kRed, kBlack, kBlack}},
  };
  for (const auto& test : kCases) {
    const std::optional<Palette> palette = SimplePalette(test.code);
    ASSERT_TRUE(palette) << test.code;
    EXPECT_EQ(palette->space, test.space) << test.code;
    EXPECT_EQ(palette->image_entries().size(), test.entries.size()) << test.code;
    for (size_t i = 0; i < palette->entries.size(); ++i) {
      // The table is longer than what image_entries shows, and the part past the code's own
      // entries has to be black.
      EXPECT_EQ(palette->entries[i], i < test.entries.size() ? test.entries[i] : kBlack) << test.code << " #" << i;
    }
  }
  for (const int32_t code : {0, 2, -1, 5, 8}) EXPECT_FALSE(SimplePalette(code)) << code;
}

// Accepted headers here have a first byte of up to 2, a second of up to 3 and 1 to 8 bits in the
// third. A second byte of 1 takes 4 or 8 bits but not 3, and five bytes are too few.
TEST(Palettes, ConfiguredOnesStartAtTheCornersOfTheCube) {
  const struct {
    ByteVector header;
    int32_t bits;  // 0 when it is refused
  } kCases[] = {
      {{0, 0, 1, 8, 8, 8}, 1}, {{1, 1, 8, 8, 8, 8}, 8}, {{2, 2, 3, 8, 8, 8}, 3}, {{0, 3, 8, 8, 8, 8}, 8},
      {{0, 1, 4, 8, 8, 8}, 4}, {{0, 1, 3, 8, 8, 8}, 0}, {{0, 0, 9, 8, 8, 8}, 0}, {{0, 0, 0, 8, 8, 8}, 0},
      {{3, 0, 1, 8, 8, 8}, 0}, {{0, 4, 1, 8, 8, 8}, 0}, {{0, 0, 1, 8, 8}, 0},
  };
  for (const auto& test : kCases) {
    const std::optional<Palette> palette = ConfiguredPalette(test.header);
    ASSERT_EQ(palette.has_value(), test.bits != 0) << int{test.header[2]};
    if (!palette) continue;
    EXPECT_EQ(palette->bits, test.bits);
    const std::vector<ColourKey> corners = test.bits == 1 ? std::vector{kWhite, kBlack} : kRgbCorners;
    for (size_t i = 0; i < palette->entries.size(); ++i) {
      EXPECT_EQ(palette->entries[i], i < corners.size() ? corners[i] : kBlack) << test.bits << " #" << i;
    }
  }
}

}  // namespace
}  // namespace kvx
