/*
 * Feeds short hand-made byte strings to SeedRow and compares the row with one worked out by hand.
 * Reset sets the row length and Decode fills the row. bytes() then shows the whole row, while
 * written() shows the part the data reached. The same object may be decoded into again, which is
 * how the delta cases get a row to change.
 */
#include "render/raster/row_decoder.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

ByteVector Copy(Bytes bytes) { return {bytes.begin(), bytes.end()}; }

// In "offsets add up", 0x01 skips one byte and replaces one, putting 7 at index 1. 0x21 skips one
// more and replaces two, so 8 and 9 land at 3 and 4.
TEST(SeedRow, DecodesShortLongAndBrokenData) {
  using enum Compression;
  const struct {
    const char* what;
    Compression method;
    ByteVector data;
    ByteVector row;
  } cases[] = {
      {"short", kRaw, {7, 8}, {7, 8, 0, 0, 0, 0}},
      {"long", kRaw, {9, 8, 7, 6, 5, 4, 3}, {9, 8, 7, 6, 5, 4}},
      {"odd last byte", kRunLength, {1, 7, 0, 8, 3}, {7, 7, 8, 0, 0, 0}},
      {"run past the end", kRunLength, {0, 7, 255, 8, 0, 9}, {7, 8, 8, 8, 8, 8}},
      {"no-operation", kPackBits, {0x80, 2, 'A', 'B', 'C'}, {'A', 'B', 'C', 0, 0, 0}},
      {"literal cut short", kPackBits, {0xFF, 7, 9, 8}, {7, 7, 8, 0, 0, 0}},
      {"repeat without its byte", kPackBits, {0, 7, 0xFE}, {7, 0, 0, 0, 0, 0}},
      {"repeated unit", kPackBits16, {0xFE, 7, 8}, {7, 8, 7, 8, 7, 8}},
      {"unit across the end", kPackBits32, {0xFF, 9, 8, 7, 6}, {9, 8, 7, 6, 0, 0}},
      {"nothing", kDeltaRow, {}, {1, 2, 3, 4, 5, 6}},
      {"offsets add up", kDeltaRow, {0x01, 7, 0x21, 8, 9}, {1, 7, 3, 8, 9, 6}},
      {"replacement past the end", kDeltaRow, {0x64, 7, 8, 9, 9}, {1, 2, 3, 4, 7, 8}},
      {"replacement cut short", kDeltaRow, {0x00, 7, 0x40, 8, 9}, {7, 2, 3, 4, 5, 6}},
      {"offset past the end", kDeltaRow, {0x1F, 0xFF, 0xFF, 0, 7}, {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& test : cases) {
    SeedRow seed;
    seed.Reset(6);
    // The nonzero seed separates the methods: delta rows must keep what they don't replace, the
    // others must leave zeros after their data.
    seed.Decode(kRaw, ByteVector{1, 2, 3, 4, 5, 6});
    seed.Decode(test.method, test.data);
    EXPECT_EQ(Copy(seed.bytes()), test.row) << test.what;
  }
}

// A repeat that runs past the end of the row keeps only its whole units; a literal is cut at the last byte.
TEST(SeedRow, RepeatOfUnitsStopsAtTheLastWholeUnit) {
  using enum Compression;
  // Four-byte units with 0xFF ask for 8 bytes; a row of 7 holds one unit, so written is 4 and the
  // tail stays 0.
  const struct {
    Compression method;
    size_t size;
    ByteVector data;
    ByteVector row;
    size_t written;
  } cases[] = {
      {kPackBits16, 3, {0xFE, 0xF0, 0x0F}, {0xF0, 0x0F, 0}, 2},
      {kPackBits32, 2, {0xFF, 0xAA, 0xBB, 0xCC, 0xDD}, {0, 0}, 0},
      {kPackBits32, 7, {0xFF, 1, 2, 3, 4}, {1, 2, 3, 4, 0, 0, 0}, 4},
      {kPackBits32, 6, {0x01, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}, 6},
      {kPackBits16, 3, {0xFE, 1, 2, 0x00, 3, 4}, {1, 2, 3}, 3},
      {kPackBits16, 5, {0x80, 0xFF, 1, 2, 0xFF, 3, 4}, {1, 2, 1, 2, 0}, 4},
      {kPackBits16, 4, {0xFF, 1}, {0, 0, 0, 0}, 0},
  };
  for (const auto& test : cases) {
    SeedRow seed;
    seed.Reset(test.size);
    seed.Decode(test.method, test.data);
    EXPECT_EQ(Copy(seed.bytes()), test.row) << static_cast<int>(test.method) << " into " << test.size;
    EXPECT_EQ(seed.written().size(), test.written) << static_cast<int>(test.method) << " into " << test.size;
  }
}

TEST(SeedRow, LongDeltaOffsetLeavesNothingForTheNextImage) {
  SeedRow seed;
  seed.Reset(400);
  // The offset continues while its bytes are 0xFF: 31 + 255 + 2 = 288, so 7 lands at index 288 and
  // 289 bytes are written.
  seed.Decode(Compression::kDeltaRow, ByteVector{0x1F, 0xFF, 0x02, 7});
  ByteVector expected(31 + 255 + 2);
  expected.push_back(7);
  EXPECT_EQ(Copy(seed.written()), expected);

  // Shrinking and growing again would bring the old 7 back if Reset left stale bytes in the
  // buffer.
  seed.Reset(2);
  seed.Reset(400);
  EXPECT_EQ(Copy(seed.bytes()), ByteVector(400));
}

}  // namespace
}  // namespace kvx
