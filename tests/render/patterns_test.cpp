/*
 * Exercises the store of patterns and brushes: what a definition accepts, how a tile is expanded
 * for a device, which versions a purge keeps, and how changed user patterns and raster fills are
 * written back as printer commands. The store is global, so the fixture initialises it and builds
 * the built-in patterns before a test and frees them afterwards. Tests define patterns, obtain
 * brushes that refer to them and then look at the bits either by id or through the brush. Written
 * commands are gathered by a sink into a string that is emptied each time it is read.
 */
#include "render/patterns/patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "job/allowance.h"
#include "render/blit/rop.h"
#include "render/patterns/brushes.h"
#include "render/patterns/expansion.h"
#include "render/patterns/pattern_writers.h"

namespace kvx {
namespace {

using namespace std::string_literals;

constexpr PatternType kUser = PatternType::kUser;
constexpr uint32_t kOpaque = kRopPatternOpaque | kRopSourceOpaque;

class Patterns : public testing::Test {
 protected:
  Patterns() {
    ResetPageAllowance();
    InitPatterns();
    BuildBuiltinPatterns();
  }
  ~Patterns() override { FreeAllPatterns(); }

  static void DefineByte(int32_t id, uint8_t bits) {
    // An eight-byte header comes before the bits: bytes 4 and 5 are the height, here 1, and bytes
    // 6 and 7 the width, here 8, high byte first. One byte of bits is therefore the whole pattern.
    DefinePclUserPattern(ByteVector{0, 0, 1, 0, 0, 1, 0, 8, bits}, id);
  }

  static BrushId UserBrush(int32_t id) { return FindOrCreateBrush({FillKind::kPattern, kDefaultRop, kUser, id}); }

  // Rows are ended by '/'.
  static std::string Picture(const Pattern& pattern, const PatternPlacement& placement) {
    const ExpandedPattern tile = ExpandPattern(pattern, placement);
    std::string picture;
    for (size_t bit = 0; bit < tile.bits.size() * 8; ++bit) {
      // The leftmost pixel is the highest bit, so bit 10 is tested with 0x20 in byte 1.
      picture += (tile.bits[bit / 8] & 0x80 >> bit % 8) != 0 ? '#' : '.';
      if ((bit + 1) % (tile.row_bytes * 8) == 0) picture += '/';
    }
    return picture;
  }

  // Reading empties the text, so each check sees only what was emitted since the last one.
  std::string Written() { return std::exchange(written_, {}); }

  std::string written_;
  // The comma appends first and then returns true, which tells the writer to go on.
  OutputSink sink_ = [this](Bytes bytes) { return written_ += AsText(bytes), true; };
};

TEST_F(Patterns, BuiltInsHaveTheirShareOfInk) {
  constexpr int kShadings[] = {3, 6, 13, 19, 25, 31, 38, 44, 50, 56, 63, 69, 75, 81, 88, 94};
  ResetPatternsForJob();
  for (int id = 0; id < 16; ++id) {
    EXPECT_EQ(ComputePatternGray(*FindPattern(PatternType::kShading, id), {600, 600}), kShadings[id]);
  }
  const ByteVector& rising = FindPattern(PatternType::kCrossHatch, 4)->bits;
  // Three rows of two bytes: columns 0, 14 and 15, then 13 to 15, then 12 to 14, so the line moves
  // left by one in each row.
  EXPECT_EQ(ByteVector(rising.begin(), rising.begin() + 6), (ByteVector{0x80, 0x03, 0x00, 0x07, 0x00, 0x0E}));
}

// Each hatch as its lines are drawn: columns count from the left, and the diagonals wrap round the tile.
TEST_F(Patterns, HatchesAreTheirLines) {
  // Adding 17 keeps the remainder from going negative and centres a line three pixels wide on x =
  // y. In row 0 columns 15, 0 and 1 give 0, 1 and 2.
  const auto falling = [](int x, int y) { return (x - y + 17) % 16 <= 2; };
  const auto rising = [&](int x, int y) { return falling(15 - x, y); };
  const auto horizontal = [](int, int y) { return y >= 14; };
  const auto vertical = [](int x, int) { return x >= 14; };
  const std::function<bool(int, int)> kHatches[] = {
      horizontal, vertical, [&](int x, int y) { return horizontal(x, y) || vertical(x, y); },
      rising,     falling,  [&](int x, int y) { return rising(x, y) || falling(x, y); },
  };
  for (int id = 1; id <= 6; ++id) {
    const auto hatch = FindPattern(PatternType::kCrossHatch, id);
    // Stops the test here, since the pointer is used below.
    ASSERT_TRUE(hatch);
    EXPECT_EQ(hatch->size, (Size{16, 16}));
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x)
        EXPECT_EQ(hatch->InkAt(x, y), kHatches[id - 1](x, y)) << id << " at " << x << ", " << y;
    }
  }
}

TEST_F(Patterns, ExpandToTheDevice) {
  // Row 0 is ###. and row 1 is #..., so that each turn gives a different picture.
  const Pattern corner = {.size = {4, 2}, .bits = {0b1110'0000, 0b1000'0000}};
  EXPECT_EQ(Picture(corner, {{300, 300}}), "###.###./#...#.../");
  // The turned tile is 2 by 4: its top row is the blank last column of the original, its bottom
  // row the full first column.
  EXPECT_EQ(Picture(corner, {{300, 300}, 1}), "......../#.#.#.#./#.#.#.#./########/");
  EXPECT_EQ(Picture(corner, {{300, 300}, 2}), "...#...#/.###.###/");
  EXPECT_EQ(Picture(corner, {{300, 300}, 3}), "########/.#.#.#.#/.#.#.#.#/......../");
  // An offset of -3 on a tile 4 wide starts at column 1, which makes ###. into ##.#.
  EXPECT_EQ(Picture(corner, {{300, 300}, 0, -3}), "##.###.#/...#...#/");
  EXPECT_EQ(Picture(corner, {{600, 300}}), "######..######../##......##....../");
  // Three pixels do not divide a byte, so the row is repeated until it ends on one, after 24
  // pixels.
  EXPECT_EQ(Picture({.size = {3, 1}, .bits = {0x80}}, {{300, 300}}), "#..#..#..#..#..#..#..#../");
  // Halving the resolution takes every second pixel instead of merging pairs: 1, 0, 1, 0 from
  // 10011100.
  EXPECT_EQ(Picture({.resolution = {600, 600}, .size = {8, 1}, .bits = {0b1001'1100}}, {{300, 300}}), "#.#.#.#./");
}

TEST_F(Patterns, OnlyBelievableHeadersDefine) {
  // Headers that start with 20 carry a resolution for each axis after the size: 2, 88 is 2 * 256 +
  // 88 = 600 and 1, 144 is 400. Unequal axes fall back to 300. An unknown format, a zero height, a
  // size far beyond the data or a missing bitmap defines nothing.
  const struct {
    ByteVector data;
    int dpi;  // 0 when it is ignored
  } kCases[] = {
      {{0, 0, 1, 0, 0, 16, 0, 16, 0xFF}, 300},  // the rest is paper
      {{20, 0, 1, 0, 0, 1, 0, 8, 2, 88, 2, 88, 1}, 600},
      {{20, 0, 1, 0, 0, 1, 0, 8, 2, 88, 1, 144, 1}, 300},
      {{20, 0, 1, 0, 0, 1, 0, 8, 2, 88}, 0},
      {{1, 0, 1, 0, 0, 1, 0, 8, 1}, 0},
      {{0, 0, 1, 0, 0, 0, 0, 8, 1}, 0},
      {{0, 0, 1, 0, 255, 255, 255, 255, 1}, 0},
  };
  int32_t id = 0;
  for (const auto& test : kCases) {
    DefinePclUserPattern(test.data, ++id);
    const auto pattern = FindPattern(kUser, id);
    EXPECT_EQ(pattern ? pattern->resolution.x : 0, test.dpi) << id;
  }
  // The last pixel lies in the part for which no data came.
  EXPECT_FALSE(FindPattern(kUser, 1)->InkAt(15, 15));
}

TEST_F(Patterns, ABrushKeepsItsPatternPastThePage) {
  DefineByte(1, 0x11);
  DefineByte(2, 0x22);
  const BrushId first = UserBrush(1);
  const BrushId second = UserBrush(2);
  // Redefining the id leaves the first brush with its old bits, and listing that brush in the
  // purge keeps them alive.
  DefineByte(1, 0x33);
  PurgeDeletedPatterns({first});
  EXPECT_EQ(GetBrushPattern(first)->bits, ByteVector{0x11});
  EXPECT_EQ(GetBrushPattern(second)->bits, ByteVector{0x22});
  EXPECT_EQ(UserBrush(2), second);
  EXPECT_EQ(GetBrushPattern(UserBrush(1))->bits, ByteVector{0x33});
}

TEST_F(Patterns, APatternDefinedAnewOnEveryPageDoesNotPileUp) {
  // Weak pointers watch the versions without keeping them alive themselves.
  std::vector<std::weak_ptr<const Pattern>> versions;
  for (uint8_t page = 0; page < 9; ++page) {
    DefineByte(1, page);
    versions.push_back(FindPattern(kUser, 1));
    const BrushId brush = UserBrush(1);
    if (page == 0) SetCurrentBrush(brush);
    EXPECT_EQ(GetBrushPattern(brush)->bits, ByteVector{page});
    PurgeDeletedPatterns();
  }
  // The two left are page 0, held by the current brush, and page 8, which is still the definition
  // of id 1.
  EXPECT_EQ(std::ranges::count_if(versions, [](const auto& version) { return !version.expired(); }), 2);
  EXPECT_EQ(GetBrushPattern(CurrentBrush())->bits, ByteVector{0});
}

TEST_F(Patterns, PermanentOnesSurviveAllButTheJob) {
  DefineByte(1, 1);
  DefineByte(2, 2);
  SetPatternPermanence(kUser, 2, true);
  MarkPatternsDeleted(kUser, kTemporaryPatterns);
  // With its pattern deleted, a request for the brush gives a solid fill.
  EXPECT_EQ(GetBrushSpec(UserBrush(1))->kind, FillKind::kSolid);
  EXPECT_TRUE(FindPatternSerial(kUser, 2));
  ResetPatternsForJob();
  EXPECT_FALSE(FindPatternSerial(kUser, 2));
}

TEST_F(Patterns, BrushesKnowWhatTheirRopDoes) {
  // The percentage plays no part in a default fill, so both requests share one brush.
  EXPECT_EQ(FindOrCreateBrush({.shading_percent = 9}), FindOrCreateBrush({}));
  // A fill with a pattern that is not there is solid, through its own ROP.
  const BrushId missing = FindOrCreateBrush({FillKind::kPattern, 0x66, kUser, 99, 0, {}, 1});
  EXPECT_EQ(GetBrushSpec(missing), (FillSpec{FillKind::kSolid, 0x66}));
  EXPECT_EQ(FindOrCreateBrush({FillKind::kSolid, 0x66}), missing);
  EXPECT_FALSE(BrushRopMixesSource(FindOrCreateBrush({.rop = kDefaultRop | kOpaque})));
  EXPECT_TRUE(BrushRopMixesSource(FindOrCreateBrush({.rop = 0x88 | kOpaque})));
  // Inverts under a black pattern only, which a white fill never has.
  FindOrCreateBrush({FillKind::kPaper, 0xA5 | kOpaque});
  EXPECT_FALSE(AnyUsedBrushInvertsColour());
  const BrushId inverting = FindOrCreateBrush({FillKind::kSolid, 0xA5 | kOpaque});
  EXPECT_TRUE(AnyUsedBrushInvertsColour());
  // The purge clears the marks of use but leaves the brush, which can be marked again by its id.
  PurgeDeletedPatterns();
  EXPECT_FALSE(AnyUsedBrushInvertsColour());
  SetBrushUsed(inverting);
  EXPECT_TRUE(AnyUsedBrushInvertsColour());
}

TEST_F(Patterns, UserPatternsAreWrittenBackAsTheyChange) {
  const std::string fine = "\x14\0\1\0\0\2\0\x08\2\x58\2\x58\x7f"s;
  DefinePclUserPattern(AsBytes(fine), 7);
  // A sink that refuses must leave the pattern pending, or the next call would write nothing.
  EXPECT_FALSE(EmitPclUserPatterns([](Bytes) { return false; }, false, false, 3));
  EXPECT_TRUE(EmitPclUserPatterns(sink_, false, false, 3));
  // 14 bytes are announced: the 13 given and a zero for the second row that was missing. The last
  // command puts back the current id, 3.
  EXPECT_EQ(Written(), "\033*c7G\033*c7g14W" + fine + "\0\033*c3G"s);
  SetPatternPermanence(kUser, kAllPatterns, true);
  EmitPclUserPatterns(sink_, false, false, 7);
  // Adds nothing, as the change to permanent was already written by the call before.
  EmitPclUserPatterns(sink_, false, false, 3);
  EXPECT_EQ(Written(), "\033*c7g5Q");
  MarkPatternsDeleted(kUser, 7);
  EmitPclUserPatterns(sink_, false, false, 7);
  EXPECT_EQ(Written(), "\033*c7g2Q");
}

TEST_F(Patterns, RasterFillsAreWrittenBackPixelByPixel) {
  BeginPatternDefinition(PatternType::kRasterFill, 2, {3, 2});
  // Eight pixels are offered to a fill of 3 by 2, and the last two are dropped.
  for (const int ink : {1, 0, 0, 0, 1, 1, 1, 1}) AddPatternPixel(ink != 0);
  EndPatternDefinition();
  EmitHpglRasterFills(sink_, false);
  EXPECT_EQ(Written(), "RF2,3,2,1,0,0,0,1,1;");
  EXPECT_FALSE(HasChangedRasterFills(false));
  // Passing true counts fills that have already been written as well.
  EXPECT_TRUE(HasChangedRasterFills(true));
  MarkPatternsDeleted(PatternType::kRasterFill, 2);
  EmitHpglRasterFills(sink_, false);
  EXPECT_EQ(Written(), "RF2;");
}

}  // namespace
}  // namespace kvx
