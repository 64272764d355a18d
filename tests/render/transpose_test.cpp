/*
 * Converts random one-row images from planes to pixels and back, checking each direction against
 * bytes built independently by PixelGrid or by the loop here. The suite repeats under three limits
 * on the vector register width.
 */
#include "render/blit/transpose.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "render/blit/wide_instructions.h"
#include "render/pixel_grid.h"

namespace kvx {
namespace {

// With the processor's widest registers where it has them, and with narrower ones.
class Transpose : public testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override { LimitVectorBits(GetParam()); }
  // The limit outlives the test object, so it is put back to the widest value for whatever runs
  // next.
  void TearDown() override { LimitVectorBits(512); }
};

TEST_P(Transpose, PlanesAndPixelsAgreeAtEveryDepthAndAroundWordEnds) {
  Dice dice;
  for (int32_t planes = 1; planes <= kMaxPlanes; ++planes) {
    for (const int32_t width : {1, 7, 63, 64, 65, 128, 331, 777}) {
      PixelGrid grid = PixelGrid::Random(dice, width, 1, planes);
      // Gives wide rows a stretch of 200 equal pixels beside the random ones.
      if (width > 256) std::fill_n(grid.values.begin(), 200, dice.Bits(planes) & dice.Bits(planes));
      const ByteVector bits = grid.AsBand();
      ByteVector pixels;
      for (const uint32_t value : grid.values) {
        // Pixels are stored low byte first in as few bytes as hold the planes: 9 planes take two.
        for (int32_t shift = 0; shift < planes; shift += 8) pixels.push_back(static_cast<uint8_t>(value >> shift));
      }

      ByteVector packed(pixels.size());
      PlanesToPixels(PlanarRow{bits.data(), static_cast<size_t>(grid.row_bytes()), planes}, width, packed.data());
      EXPECT_EQ(packed, pixels) << planes << " planes of " << width;
      // Starting from 0xFF exposes zero bytes, and padding bits, that PixelsToPlanes fails to
      // write.
      ByteVector unpacked(bits.size(), 0xFF);
      PixelsToPlanes(pixels.data(), width, unpacked.data(), grid.row_bytes(), planes);
      EXPECT_EQ(unpacked, bits) << planes << " planes of " << width;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(VectorBits, Transpose, testing::Values(512, 256, 128));

}  // namespace
}  // namespace kvx
