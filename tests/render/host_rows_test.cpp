#include "render/bands/host_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "job/allowance.h"
#include "render/colour/colour.h"
#include "render/colour/page_colours.h"
#include "render/colour/page_palette.h"
#include "render/patterns/brushes.h"
#include "render/pixel_grid.h"

namespace kvx {
namespace {

// A band of whole pixels reaches the host as the same band in planes does: the same rows, blank or repeated alike.
TEST(HostRows, PixelsAndPlanesGiveTheHostTheSameRows) {
  Dice dice;
  const struct {
    uint32_t max_bits;
    int32_t direct_bits;
    size_t other_colours;
    bool opaque_images;  // which gives image palettes blocks of their own
  } pages[] = {{8, 1, 100, true}, {12, 4, 0, false}, {24, 7, 0, true}, {24, 7, 300, true}, {24, 8, 0, false}};
  for (const auto& page : pages) {
    ResetPageAllowance();
    ResetBrushes();
    ColourJobInit(true, page.max_bits, 0);
    if (page.opaque_images) SetRasterBrushId(FindOrCreateBrush({.rop = kDefaultRop | kRopSourceOpaque}));
    RegisterDirectColour(page.direct_bits, false);
    std::vector<ColourKey> keys(page.other_colours);
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<ColourKey>(0x123456 + 977 * i);
    if (!keys.empty()) RegisterIndexedColours(keys);
    BuildPagePalette();
    const int32_t planes = PagePlaneCount();
    const HostRowFormat format = PageRowFormat(37, 4);
    const uint32_t white = PageBackgroundIndex();

    // Rows of paper, of one colour, repeated, and of any colours; the last has a mark only past the page's width.
    PixelGrid grid = PixelGrid::Random(dice, 40, 6, planes, white);
    for (int32_t x = 0; x < grid.width; ++x) {
      grid.at(x, 0) = white;
      grid.at(x, 1) = grid.at(0, 2);
      grid.at(x, 3) = grid.at(x, 2);
      grid.at(x, 5) = x == 38 ? grid.at(0, 2) : white;
    }
    ByteVector planar = grid.AsBand();
    ByteVector pixels = grid.AsPixels((planes + 7) / 8);
    const std::vector<uint8_t> drawn = {1, 1, 1, 1, 0, 1};
    const Band in_planes = {planar.data(), static_cast<size_t>(grid.row_bytes()), drawn};
    const auto pixel_bytes = static_cast<size_t>((planes + 7) / 8);
    const Band in_pixels = {pixels.data(), in_planes.row_bytes, drawn, pixel_bytes,
                            in_planes.row_bytes * 8 * pixel_bytes};
    for (size_t row = 0; row < drawn.size(); ++row) {
      EXPECT_EQ(IsBlankRow(in_pixels, row, format), IsBlankRow(in_planes, row, format)) << planes << ", " << row;
      if (IsBlankRow(in_planes, row, format)) continue;
      ByteVector from_planes(format.row_bytes);
      ByteVector from_pixels(format.row_bytes);
      PackRow(in_planes, row, format, from_planes.data());
      PackRow(in_pixels, row, format, from_pixels.data());
      EXPECT_EQ(from_pixels, from_planes) << planes << " planes, row " << row;
      // Pixels that are copied as they are need no comparing.
      if (RepeatsRowAbove(in_pixels, row, format)) {
        EXPECT_TRUE(RepeatsRowAbove(in_planes, row, format));
      }
    }
    FreeColourState();
  }
}

}  // namespace
}  // namespace kvx
