/*
 * Registers colours, image palettes and direct colour for a page, builds the page palette and
 * checks the plane count, the indices and the colours those indices give back. The order is fixed:
 * BeginPage resets the global state, colours are registered, BuildPagePalette turns them into
 * indices, and only then are indices, rows or dithering looked at. The later tests draw random
 * pages and hold row conversion and dithering against slow forms that handle one pixel at a time.
 */
#include "render/colour/page_palette.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>

#include "job/allowance.h"
#include "render/blit/wide_instructions.h"
#include "render/colour/colour.h"
#include "render/colour/dither.h"
#include "render/colour/page_colours.h"
#include "render/patterns/brushes.h"
#include "render/pixel_grid.h"

namespace kvx {
namespace {

// BeginPage may be called many times in one test: each call starts a page afresh, and the loops
// below rely on that without freeing the colour state in between.
class PagePaletteTest : public testing::Test {
 protected:
  // Images are opaque, which lets their palettes have blocks of their own.
  static void BeginPage(uint32_t max_bits, bool colour_allowed = true) {
    ResetPageAllowance();
    // Has to precede FindOrCreateBrush below, so that the raster brush id is one made after the
    // reset.
    ResetBrushes();
    ColourJobInit(colour_allowed, max_bits, 0);
    SetRasterBrushId(FindOrCreateBrush({.rop = kDefaultRop | kRopSourceOpaque}));
  }

  static std::vector<ColourKey> Ramp(size_t count, ColourKey first) {
    std::vector<ColourKey> keys(count);
    std::iota(keys.begin(), keys.end(), first);
    return keys;
  }

  // Runs after a failed ASSERT too, so a test that stops halfway leaves no colour state to the
  // next one.
  void TearDown() override { FreeColourState(); }
};

// One bit a primary makes three planes. Each primary owns one bit (1, 2 and 4), so white, which
// has all of them, is 1 + 2 + 4 = 7.
TEST_F(PagePaletteTest, PrimariesFitTheSmallestCube) {
  BeginPage(8);
  for (const ColourKey key : {0x0000FF, 0x00FF00, 0xFF0000}) RegisterRgbColour(key);
  BuildPagePalette();
  EXPECT_EQ(PagePlaneCount(), 3);
  EXPECT_EQ(PageBackgroundIndex(), 7u);
  EXPECT_EQ(ColourKeyToIndex(0x0000FF), 1u);
  EXPECT_EQ(ColourKeyToIndex(0x00FF00), 2u);
  EXPECT_EQ(ColourKeyToIndex(0xFF0000), 4u);
}

// The ramp runs from kWhite - 15 to kWhite, so entry 15 already serves as the background and 16
// entries fill exactly four planes. A palette equal to the first entries of a registered one
// shares its slot, and a single colour found in it takes that entry's index.
TEST_F(PagePaletteTest, PaletteEndingInWhiteNeedsNoCubeAndLendsItsEntries) {
  BeginPage(8);
  const std::vector<ColourKey> keys = Ramp(16, kWhite - 15);
  const ImagePaletteId slot = *RegisterIndexedColours(keys);
  EXPECT_EQ(RegisterIndexedColours(std::span(keys).first(4)), slot);
  RegisterRgbColour(keys[5]);
  BuildPagePalette();
  EXPECT_EQ(PagePlaneCount(), 4);
  EXPECT_EQ(PageBackgroundIndex(), 15u);
  EXPECT_EQ(ColourKeyToIndex(keys[5]), 5u);
}

// A cube takes three planes for each bit a primary has. Eight bits would need 24 planes, and in a
// host of 8 the most that fits is two bits, 3 * 2 = 6; three bits would already need 9.
TEST_F(PagePaletteTest, CubeShrinksToTheHostAndGrowsUntilItIsExact) {
  BeginPage(8);
  RegisterDirectColour(8, false);
  BuildPagePalette();
  EXPECT_EQ(PagePlaneCount(), 6);

  for (const uint32_t max_bits : {24, 8}) {
    BeginPage(max_bits);
    // Replaces the opaque brush set by BeginPage, so the image palette gets no block of its own
    // and its colours have to come from the cube.
    SetRasterBrushId(kDefaultBrush);
    RegisterIndexedColours(std::array{kWhite, MakeColourKey(0x40, 0, 0)});
    BuildPagePalette();
    EXPECT_EQ(PagePlaneCount(), max_bits == 24 ? 9 : 6);
  }
}

// Sixteen entries use up all four planes, so nothing can be added. White falls to entry 3, the
// lightest, and 0x102050 to entry 15, which is 0x10203F and only 0x11 away in one primary.
TEST_F(PagePaletteTest, FullPaletteGivesOtherColoursItsNearestEntry) {
  BeginPage(4);
  std::vector<ColourKey> keys = Ramp(16, 0x102030);
  keys[3] = MakeColourKey(250, 250, 250);
  RegisterIndexedColours(keys);
  RegisterRgbColour(0x102050);
  BuildPagePalette();
  EXPECT_EQ(PagePlaneCount(), 4);
  EXPECT_EQ(PageBackgroundIndex(), 3u);
  EXPECT_EQ(ColourKeyToIndex(0x102050), 15u);
}

TEST(ColourDistance, WeighsTheTargetsWeakestPrimaryMostAndTooLightDouble) {
  struct Case {
    ColourKey candidate;
    ColourKey target;
    int32_t distance;
  };
  // Of equal primaries blue counts as the weakest, then green.
  for (const Case& c : {
           // The weights are 8, 4 and 2 from the weakest primary to the strongest, so 5 steps too
           // dark in each give 5 * (8 + 4 + 2) = 70. The next case swaps the two colours: the
           // candidate is now too light, and the sum doubles to 140.
           Case{MakeColourKey(250, 250, 250), kWhite, 70},
           Case{kWhite, MakeColourKey(250, 250, 250), 140},
           Case{MakeColourKey(9, 20, 30), MakeColourKey(10, 20, 30), 8},
           Case{MakeColourKey(11, 20, 30), MakeColourKey(10, 20, 30), 16},
           Case{MakeColourKey(250, 255, 255), kWhite, 10},
           Case{MakeColourKey(255, 250, 255), kWhite, 20},
           Case{MakeColourKey(255, 255, 250), kWhite, 40},
           Case{MakeColourKey(0, 0, 0), MakeColourKey(0, 0, 0), 0},
       }) {
    EXPECT_EQ(ColourDistance(c.candidate, c.target), c.distance) << std::hex << c.candidate << " " << c.target;
  }
}

TEST_F(PagePaletteTest, AnyMixFitsTheHostAndIsExactAt24Bits) {
  Dice dice;
  for (int32_t round = 0; round < 300; ++round) {
    const int32_t max_bits = std::array{4, 8, 24}[round % 3];
    BeginPage(max_bits);
    const bool direct = dice.Between(0, 3) == 0;
    if (direct) RegisterDirectColour(max_bits / 3, false);
    for (int32_t count = dice.Between(1, 40); count > 0; --count) RegisterRgbColour(dice.Bits(24));
    for (int32_t count = dice.Between(0, 5); count > 0; --count) {
      const size_t size = size_t{1} << dice.Between(1, 8);
      // One kind of ramp starts at a random key, the other at kWhite + 1 - size so that its last
      // entry is white: a size of 4 gives kWhite - 3 to kWhite.
      RegisterIndexedColours(
          Ramp(size, dice.Between(0, 2) ? dice.Bits(23) : static_cast<ColourKey>(kWhite + 1 - size)));
    }
    BuildPagePalette();
    SCOPED_TRACE(round);
    ASSERT_LE(PagePlaneCount(), max_bits);
    ASSERT_TRUE(!direct || PageCubeBits() > 0);
    // With fewer bits colours may be merged or approximated, so only the plane limit and the
    // presence of a cube are checked there.
    if (max_bits < 24) continue;

    // A cube of 8 bits a primary fills all 24 planes. Image palettes need indices outside the
    // cube, so it gives way to 7 bits, which take 21 planes.
    ASSERT_TRUE(!direct || PageCubeBits() == (PageColours().image_palettes.empty() ? 8 : 7));
    ASSERT_EQ(OutputIndexToColourKey(PageBackgroundIndex()), kWhite);
    for (const ColourKey key : PageColours().keys) ASSERT_EQ(OutputIndexToColourKey(ColourKeyToIndex(key)), key);
    for (ImagePaletteId slot = 0; slot < std::ssize(PageColours().image_palettes); ++slot) {
      const ImageColours colours = GetImageColours(slot);
      for (size_t i = 0; i < colours.keys.size(); ++i) {
        ASSERT_EQ(OutputIndexToColourKey(colours.output_indices[i]), colours.keys[i]);
      }
    }
  }
}

TEST_F(PagePaletteTest, RowsBecomeTheColoursOfTheirIndices) {
  Dice dice;
  for (const int32_t cube_bits : {1, 3, 5, 8}) {
    for (const size_t other_colours : {0, 300}) {
      BeginPage(24);
      RegisterDirectColour(cube_bits, false);
      for (const ColourKey key : Ramp(other_colours, 0x123456)) RegisterRgbColour(key);
      BuildPagePalette();
      // 333 pixels are 41 whole bytes of a plane and 5 pixels more, so the conversion of an
      // incomplete last byte is covered too.
      const PixelGrid row = PixelGrid::Random(dice, 333, 1, PagePlaneCount());
      ByteVector expected;
      for (const uint32_t index : row.values) {
        const ColourKey key = OutputIndexToColourKey(index);
        expected.insert(expected.end(), {Blue(key), Green(key), Red(key)});
      }
      ByteVector bgr(expected.size());
      OutputRowToBgr({row.AsBand().data(), static_cast<size_t>(row.row_bytes()), row.planes}, row.width, bgr.data());
      EXPECT_EQ(bgr, expected) << row.planes << " planes";
    }
  }
}

TEST_F(PagePaletteTest, DitheringCarriesItsErrorFromBandToBand) {
  constexpr ColourKey kGrey = MakeColourKey(128, 128, 128);
  for (const int32_t cube_bits : {2, 8}) {
    for (const bool in_pixels : {false, true}) {
      BeginPage(24, false);
      RegisterDirectColour(cube_bits, false);
      BuildPagePalette();
      ASSERT_TRUE(PageNeedsDither());
      BeginDither(10, 3);
      ByteVector first_bytes;
      // Zero tells DitherBandToMono that the band is in planes; otherwise it is the size of one
      // pixel, such as 3 bytes for 24 planes.
      const size_t pixel_bytes = in_pixels ? (PagePlaneCount() + 7) / 8 : 0;
      for (const int32_t rows : {2, 1, 3}) {
        const PixelGrid grid(24, rows, PagePlaneCount(), CubeIndexOfKey(kGrey, cube_bits));
        ByteVector band = in_pixels ? grid.AsPixels(static_cast<int32_t>(pixel_bytes)) : grid.AsBand();
        DitherBandToMono(band.data(), rows, pixel_bytes);
        for (int32_t y = 0; y < rows; ++y) {
          first_bytes.push_back(band[3 * y]);
          // Ten pixels fill byte 0 and the top two bits of byte 1. The other six bits and byte 2
          // have to be zero although the grid is grey there.
          EXPECT_EQ((band[3 * y + 1] & 0x3F) | band[3 * y + 2], 0) << "beyond the width";
        }
      }
      EndDither();
      // Grey 128 adds 25500 - 100 * 128 = 12700 to each pixel. With 3/8 passed to the right the
      // sum in the first row levels off near 20320, below 25500, so that row has no ink. The later
      // rows depend on what was passed down, and would come out differently if a new band began
      // without it.
      EXPECT_EQ(first_bytes, (ByteVector{0, 0b01101111, 0b01010000, 0b00101111, 0b01010000, 0b01010111}))
          << cube_bits << " bits a primary, in pixels " << in_pixels;
    }
  }
}

// The diffusion one pixel at a time, as the rows of the page come.
class PlainDither {
 public:
  // The extra element lets the last pixel pass error to its right without a check; no pixel reads
  // it, so that share is dropped.
  explicit PlainDither(int32_t width) : errors_(static_cast<size_t>(width) + 1) {}

  std::vector<bool> Row(const std::vector<uint32_t>& indices) {
    std::vector<uint32_t> below(errors_.size());
    std::vector<bool> ink;
    for (size_t x = 0; x < indices.size(); ++x) {
      const ColourKey key = OutputIndexToColourKey(indices[x]);
      // The weights add up to 100, so white adds 0 and black 25500, and the unsigned sum cannot go
      // below zero.
      const uint32_t sum = errors_[x] + 25500 - 30 * Red(key) - 59 * Green(key) - 11 * Blue(key);
      ink.push_back(sum >= 25500);
      const uint32_t error = sum >= 25500 ? sum - 25500 : sum;
      // Three eighths go right, three eighths below and a quarter below right. An error of 12700
      // gives 4761, 4761 and 3175; the 3 lost to rounding are part of the expected result, so the
      // order of shift and multiplication matters.
      errors_[x + 1] += (error >> 3) * 3;
      below[x] += (error >> 3) * 3;
      below[x + 1] += error >> 2;
    }
    errors_ = below;
    return ink;
  }

 private:
  std::vector<uint32_t> errors_;
};

TEST_F(PagePaletteTest, DitheringInStepsMatchesThePlainDiffusion) {
  Dice dice;
  for (const int32_t vector_bits : {512, 256, 128}) {
    LimitVectorBits(vector_bits);
    const struct {
      int32_t cube_bits;
      size_t other_colours;
    } palettes[] = {{8, 0}, {1, 0}, {2, 0}, {4, 0}, {7, 0}, {5, 300}, {8, 300}};
    for (const auto& palette : palettes) {
      for (const bool in_pixels : {false, true}) {
        for (const auto& [width, band_rows] : {std::pair{13, 8}, {37, 8}, {70, 8}, {29, 24}, {86, 40}}) {
          BeginPage(24, false);
          RegisterDirectColour(palette.cube_bits, false);
          for (const ColourKey key : Ramp(palette.other_colours, 0x123456)) RegisterRgbColour(key);
          BuildPagePalette();
          ASSERT_TRUE(PageNeedsDither());
          const int32_t planes = PagePlaneCount();
          const auto pixel_bytes = in_pixels ? static_cast<size_t>((planes + 7) / 8) : 0;
          // One byte more than the width needs, so that the bytes past the page are compared as
          // well: a width of 13 gets 3 bytes.
          const int32_t row_bytes = (width + 7) / 8 + 1;
          const int32_t last_band = dice.Between(1, 7);
          const PixelGrid page =
              PixelGrid::Random(dice, width, 2 * band_rows + last_band, planes, PageBackgroundIndex());
          PlainDither plain(width);
          BeginDither(width, row_bytes);
          // BeginDither and the plain form are both set up once for the two copies, so the error
          // of the last row goes on into the first row of the second copy.
          for (int32_t copy = 0; copy < 2; ++copy) {
            for (int32_t top = 0; top < page.height; top += band_rows) {
              const int32_t rows = std::min(band_rows, page.height - top);
              PixelGrid band_grid(row_bytes * 8, rows, planes, PageBackgroundIndex());
              for (int32_t y = 0; y < rows; ++y) {
                for (int32_t x = 0; x < width; ++x) band_grid.at(x, y) = page.at(x, top + y);
              }
              // Made anew for each band, since the dithering overwrites it with the one-bit rows,
              // packed from its start.
              ByteVector band = in_pixels ? band_grid.AsPixels(static_cast<int32_t>(pixel_bytes)) : band_grid.AsBand();
              DitherBandToMono(band.data(), rows, pixel_bytes);
              for (int32_t y = 0; y < rows; ++y) {
                const auto first = page.values.begin() + (top + y) * width;
                // Has to be called once for each row in page order, because every call moves the
                // errors on by one row.
                const std::vector<bool> ink = plain.Row({first, first + width});
                ByteVector expected(static_cast<size_t>(row_bytes));
                for (int32_t x = 0; x < width; ++x) expected[x / 8] |= ink[x] << (7 - x % 8);
                ASSERT_EQ(ByteVector(band.begin() + y * row_bytes, band.begin() + (y + 1) * row_bytes), expected)
                    << planes << " planes, in pixels " << in_pixels << ", vectors of " << vector_bits << ", width "
                    << width << ", copy " << copy << ", row " << top + y;
              }
            }
          }
          EndDither();
        }
      }
    }
  }
  // The limit is global, so the widest setting is put back for the tests that follow.
  LimitVectorBits(512);
}

}  // namespace
}  // namespace kvx
