#include "converter/softfont/bitmap_character.h"

#include <gtest/gtest.h>

#include <random>

#include "support/soft_fonts.h"

namespace kvx {
namespace {

using test::BitmapCharacter;
using test::WithWord;

std::optional<FBMGlyphInfo> Decode(const std::string& block, size_t max_bytes = 1 << 20) {
  return DecodeBitmapCharacter(CPclCharDesc::Read(AsBytes(block)), max_bytes);
}

// Ink beyond the width makes its row longer.
std::string Picture(const FBMGlyphInfo& glyph) {
  EXPECT_EQ(glyph.rows.size(), glyph.RowBytes() * glyph.box.height);
  std::string picture;
  for (size_t dot = 0; dot < 8 * glyph.rows.size(); ++dot) {
    const size_t x = dot % (8 * glyph.RowBytes());
    const bool ink = (glyph.rows[dot / 8] & 0x80 >> x % 8) == 0;
    if (ink || std::cmp_less(x, glyph.box.width)) picture += ink ? '#' : '.';
    if (x + 1 == 8 * glyph.RowBytes()) picture += '\n';
  }
  return picture;
}

TEST(BitmapCharacter, BothClassesGiveBackAnyPicture) {
  std::mt19937 dice(1);
  for (int trial = 0; trial < 200; ++trial) {
    const size_t width = 1 + dice() % (trial % 2 ? 20 : 900);
    std::string picture;
    for (int rows = 0; rows < 4; ++rows) {
      std::string row;
      while (row.size() < width) row.append(1 + dice() % (width / 2 + 1), "#."[dice() % 2]);
      for (size_t copies = 1 + dice() % (trial % 50 ? 3 : 600); copies > 0; --copies)
        picture += row.substr(0, width) + '\n';
    }
    for (const bool compressed : {false, true}) {
      ASSERT_EQ(Picture(*Decode(BitmapCharacter{.picture = picture, .compressed = compressed}.Data())), picture);
    }
  }
}

TEST(BitmapCharacter, EveryOrientationComesOutUpright) {
  const BitmapCharacter as_they_lie[] = {
      {.picture = "##\n#.\n#.\n", .left = 1, .top = 7, .orientation = 0},
      {.picture = "#..\n###\n", .left = -7, .top = 3, .orientation = 1},
      {.picture = ".#\n.#\n##\n", .left = -3, .top = -4, .orientation = 2},
      {.picture = "###\n..#\n", .left = 4, .top = -1, .orientation = 3},
      {.picture = "##\n#.\n#.\n", .left = 1, .top = 7, .orientation = 5},
      {.picture = "#..\n###\n", .left = -7, .top = 3, .orientation = -1},
  };
  for (const BitmapCharacter& character : as_they_lie) {
    const FBMGlyphInfo glyph = *Decode(character.Data());
    EXPECT_EQ(Picture(glyph), "##\n#.\n#.\n") << character.orientation;
    EXPECT_EQ(glyph.box, (Rect{1, -7, 2, 3})) << character.orientation;
  }
}

TEST(BitmapCharacter, SizesAreCheckedAgainstTheData) {
  constexpr size_t kLeft = 6, kWidth = 10, kHeight = 12;
  const std::string plain = BitmapCharacter{.picture = "#........#\n.########.\n"}.Data();
  const std::string runs = BitmapCharacter{.picture = "..##\n..##\n..##\n", .compressed = true}.Data();
  const std::pair<std::string, std::string> cases[] = {
      {WithWord(plain, kHeight, 4000), "#........#\n.########.\n"},
      {plain.substr(0, plain.size() - 1), "#........#\n.#######..\n"},
      {WithWord(plain, kWidth, 9), "#........\n.########\n"},
      {WithWord(runs, kHeight, 2), "..##\n..##\n"},
      {WithWord(runs, kWidth, 3), "..#\n..#\n..#\n"},
      {WithWord(runs, kWidth, 6), "..##..\n..##..\n..##..\n"},
      {WithWord(runs, kWidth, 0), ""},
      {WithWord(runs, kLeft, 32765), ""},
      {WithWord(WithWord(runs, kWidth, 30000), kHeight, 30000), ""},
  };
  for (const auto& [block, picture] : cases) {
    const FBMGlyphInfo glyph = *Decode(block);
    EXPECT_EQ(Picture(glyph), picture);
    EXPECT_EQ(glyph.advance, 10);
  }
  EXPECT_FALSE(Decode(WithWord(plain, 2, 0x0E03)));
}

}  // namespace
}  // namespace kvx
