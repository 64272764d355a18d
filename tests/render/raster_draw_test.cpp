/*
 * Draws and exports stored raster images and compares the result with slow models that handle one
 * pixel at a time. A drawing test resets the allowance, blit and colour state, registers the
 * image's colours, builds the page palette and sets the device resolution before it stores the
 * image and draws it band by band. The model computes the whole page at once, so errors at the
 * seams between bands show up as differences. The export tests read pixels back from the exported
 * bitmap and look up the same pixels in the source grid. Blit and colour state are global and are
 * released at the end of the tests that use them.
 */
#include "render/raster/raster_draw.h"
#include "render/raster/raster_export.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "job/allowance.h"
#include "page/records.h"
#include "render/blit/transpose.h"
#include "render/colour/colour.h"
#include "render/colour/page_colours.h"
#include "render/colour/page_palette.h"
#include "render/pixel_grid.h"

namespace kvx {
namespace {

// A multiple of 8, so 20 bytes hold a row without spare bits.
constexpr int32_t kPageSide = 160;

// Blank, repeated and random rows, so that the store has runs and trimmed ends.
PixelGrid RandomRows(Dice& dice, int32_t width, int32_t height, int32_t planes) {
  PixelGrid grid(width, height, planes);
  for (int32_t y = 0; y < height; ++y) {
    // Kind 0 leaves the row blank, 1 starts at a random column, 2 repeats the row above and 3 is
    // random throughout. Row 0 has nothing above it, so there kind 2 is random too.
    const int32_t kind = dice.Between(0, 3);
    for (int32_t x = kind == 1 ? dice.Between(0, width) : 0; x < width && kind > 0; ++x) {
      // Three random numbers are combined with AND, which leaves a bit set about once in eight, so
      // the rows are mostly paper.
      grid.at(x, y) =
          kind == 2 && y > 0 ? grid.at(x, y - 1) : dice.Bits(planes) & dice.Bits(planes) & dice.Bits(planes);
    }
  }
  return grid;
}

RasterImage Store(const PixelGrid& grid, const RasterImage::Format& format, RowArena& arena) {
  RasterImage image(format, arena);
  const ByteVector bits = grid.AsBitmap();
  for (Bytes rest = bits; !rest.empty();) {
    std::vector<PlaneRow> planes;
    // Takes one row of each plane off the front, which relies on the bitmap keeping the planes of
    // a row together.
    for (; std::ssize(planes) < grid.planes; rest = rest.subspan(grid.row_bytes())) {
      planes.push_back(PlaneRow::Trimmed(rest.first(grid.row_bytes()), 0));
    }
    EXPECT_TRUE(image.AddRows(planes, 1));
  }
  return image;
}

// The source pixels of every device pixel, found by stepping an error term.
std::vector<std::vector<int32_t>> Step(int32_t source, int32_t device, int32_t gain, int32_t loss, bool across) {
  std::vector<std::vector<int32_t>> sources(device);
  // Across, a shrink hands each source pixel to a device pixel and moves on when the error reaches
  // zero. Three pixels onto two give {0, 1} and {2}. Down, the loop below gives {0} and {1, 2} for
  // the same sizes, so the two cases cannot be merged.
  if (across && gain > loss) {
    for (int32_t from = 0, to = 0, error = -gain; from < source; ++from) {
      sources[to].push_back(from);
      for (error += loss; error >= 0; error -= gain) ++to;
    }
    return sources;
  }
  for (int32_t from = 0, to = 0, error = -loss; to < device; ++to) {
    // When enlarging, a device pixel has exactly one source, taken before the step. Two onto three
    // give 0, 0, 1.
    if (gain <= loss) sources[to].push_back(from);
    for (error += gain; error >= 0; error -= loss, ++from) {
      // When shrinking, the sources passed during the step belong to this device pixel; the test
      // against the end keeps a rounded-up last row from reading too far.
      if (gain > loss && from < source) sources[to].push_back(from);
    }
  }
  return sources;
}

// Everything that decides where an image lands: its pixels and format, the anchor on the page, the
// quarter turns, and the resolutions of the image and of the device.
struct Scene {
  PixelGrid pixels{0, 0, 0};
  RasterImage::Format format;
  Point anchor;
  int32_t direction = 0;
  int32_t resolution = 0;
  Resolution device;
};

// The page as ink: 0 is white.
PixelGrid Model(const Scene& scene) {
  const Size stored{scene.pixels.width, scene.pixels.height};
  // Without explicit scaling the source and the destination are both the stored size, and only the
  // resolutions scale the image.
  const RasterScaling sizes = scene.format.scaling.value_or(RasterScaling{stored, stored});
  const auto turned = [&](Size size) { return IsSideways(scene.direction) ? Size{size.height, size.width} : size; };
  const Size source = turned(sizes.source);
  // Sizes round up so that a partial pixel is kept: 5 pixels at 300 dpi on a 200 dpi device take
  // 4.
  const int32_t width = CeilDiv(turned(sizes.destination).width * scene.device.x, scene.resolution);
  const int32_t height = CeilDiv(turned(sizes.destination).height * scene.device.y, scene.resolution);
  const auto columns = Step(source.width, width, source.width, width, true);
  // Columns are stepped by the two sizes. Rows without explicit scaling are stepped by the two
  // resolutions instead, so a height that was rounded up does not stretch them.
  const auto rows = scene.format.scaling ? Step(source.height, height, source.height, height, false)
                                         : Step(source.height, height, scene.resolution, scene.device.y, false);
  const auto pixel = [&](int32_t u, int32_t v) {
    const int32_t back_u = source.width - 1 - u, back_v = source.height - 1 - v;
    // Leads from a pixel of the turned image back to the stored one. For one quarter turn the
    // stored column is counted from the bottom row and the stored row is u.
    const Point at = std::array<Point, 4>{{{u, v}, {back_v, u}, {back_u, back_v}, {v, back_u}}}[scene.direction];
    // The scaled source may be larger than what was stored, and the excess is blank.
    return at.x < stored.width && at.y < stored.height ? scene.pixels.at(at.x, at.y) : 0;
  };

  PixelGrid page(kPageSide, kPageSide, scene.pixels.planes);
  // The anchor is where the image's own origin stays, so turns 2 and 3 extend to the left of it
  // and turns 1 and 2 above it.
  const Point corner{scene.anchor.x - (scene.direction >= 2 ? width : 0),
                     scene.anchor.y - (scene.direction == 1 || scene.direction == 2 ? height : 0)};
  const Rect area = IntersectRect({corner.x, corner.y, width, height}, {0, 0, kPageSide, kPageSide});
  for (int32_t y = area.y; y < area.bottom(); ++y) {
    for (int32_t x = area.x; x < area.right(); ++x) {
      const std::vector<int32_t>&us = columns[x - corner.x], &vs = rows[y - corner.y];
      // A mergeable image combines the sources of a device pixel with OR, so thin lines survive a
      // shrink; otherwise the first source alone counts. Each list has at least one entry, which
      // first(1) needs.
      for (const int32_t v : std::span(vs).first(scene.format.mergeable ? vs.size() : 1)) {
        for (const int32_t u : std::span(us).first(scene.format.mergeable ? us.size() : 1))
          page.at(x, y) |= pixel(u, v);
      }
    }
  }
  return page;
}

Scene RandomScene(Dice& dice, int32_t planes, ImagePaletteId palette) {
  const auto any_resolution = [&] {
    // 300 is listed three times, so that equal resolutions, and with them unscaled images, come up
    // often.
    return std::array{75, 100, 150, 200, 300, 300, 300, 600, 700}[dice.Between(0, 8)];
  };
  Scene scene{.pixels = RandomRows(dice, dice.Between(1, 220), dice.Between(1, 220), planes),
              .direction = dice.Between(0, 3),
              .resolution = any_resolution(),
              .device = {any_resolution(), any_resolution()}};
  scene.format = {scene.pixels.width, planes, palette, dice.Between(0, 3) > 0};
  if (dice.Between(0, 2) == 0) {
    // The source may exceed the stored size by up to 20 pixels each way, which brings in the blank
    // excess.
    scene.format.scaling = {{scene.pixels.width + dice.Between(0, 20), scene.pixels.height + dice.Between(0, 20)},
                            {dice.Between(1, 200), dice.Between(1, 200)}};
  }
  const auto near_start = [&](bool reversed) {
    // From 20 pixels outside the edge at which the image starts to 40 inside it, so many images
    // are cut by the page. Reversed, that is from 180 down to 120.
    return reversed ? kPageSide - dice.Between(-20, 40) : dice.Between(-20, 40);
  };
  scene.anchor = {near_start(scene.direction >= 2), near_start(scene.direction == 1 || scene.direction == 2)};
  return scene;
}

// Runs before each image, so that neither the palettes nor the memory counted for one round carry
// over into the next.
void BeginColourPage() {
  ResetPageAllowance();
  ResetBlitState();
  ColourJobInit(true, 24, 0);
}

TEST(RasterDraw, EveryDirectionScaleAndBandHeightMatchesTheModel) {
  Dice dice;
  for (int32_t round = 0; round < 600; ++round) {
    BeginColourPage();
    const int32_t planes = round % 2 ? 3 : 1;
    const Scene scene = RandomScene(dice, planes, planes == 3 ? RegisterDirectColour(1, true) : kNoImagePalette);
    // Comes after the image's colours are registered and before an index is asked for.
    BuildPagePalette();
    SetDeviceResolution(scene.device.x, scene.device.y);
    RowArena arena;
    const RasterImage image = Store(scene.pixels, scene.format, arena);
    const PixelGrid page = Model(scene);
    const Rect bounds = RasterImageBounds(image, scene.anchor, scene.direction, scene.resolution);

    for (int32_t top = 0, rows = 0; top < kPageSide; top += rows) {
      // Heights are random, and the last band is cut to end with the page.
      rows = std::min(dice.Between(1, 130), kPageSide - top);
      PixelGrid expected(kPageSide, rows, planes, PageBackgroundIndex());
      // Copied while the grid still holds nothing but background; the ink is added to the expected
      // values only after the drawing.
      ByteVector band = expected.AsBand();
      SetBlitTarget({band.data(), expected.row_bytes(), rows}, top, planes);
      // Clipping to the computed bounds tests them too: if they were too small, ink would be
      // missing from the band.
      SetBlitClip(bounds);
      DrawRasterImage(image, scene.anchor, scene.direction, scene.resolution, ColourKeyToIndex(kBlack));
      // Ink inverts the bits of the background. On a background of 7, an ink value of 2 is
      // expected as 5.
      for (size_t i = 0; i < expected.values.size(); ++i) expected.values[i] ^= page.values[top * kPageSide + i];
      ASSERT_EQ(band, expected.AsBand()) << "round " << round << ", row " << top;
    }
  }
  FreeRasterWorkBuffer();
  ResetBlitState();
  FreeColourState();
}

// A 24-bit image on a band of whole pixels is scaled as pixels, which must give what the planes give.
TEST(RasterDraw, DeepImagesComeOutInWholePixelsAsInPlanes) {
  Dice dice;
  for (int32_t round = 0; round < 300; ++round) {
    BeginColourPage();
    const ImagePaletteId palette = RegisterDirectColour(8, round % 2 == 0);
    Scene scene = RandomScene(dice, 24, palette);
    if (round % 3 != 0) {
      // Mostly enlarged by a power of two, which is scaled in pixels.
      scene.format.scaling.reset();
      scene.resolution = 150;
      // Each axis is enlarged on its own by 1, 2, 4 or 8.
      scene.device = {150 << dice.Between(0, 3), 150 << dice.Between(0, 3)};
    }
    BuildPagePalette();
    // The comparison is meant for a page whose palette is the plain cube, so the test stops if the
    // setup does not give one.
    ASSERT_TRUE(IsPureCube());
    SetDeviceResolution(scene.device.x, scene.device.y);
    RowArena arena;
    const RasterImage image = Store(scene.pixels, scene.format, arena);
    const Rect bounds = RasterImageBounds(image, scene.anchor, scene.direction, scene.resolution);

    for (int32_t top = 0, rows = 0; top < kPageSide; top += rows) {
      rows = std::min(dice.Between(1, 130), kPageSide - top);
      const PixelGrid blank(kPageSide, rows, 24, PageBackgroundIndex());
      ByteVector planes = blank.AsBand();
      ByteVector pixels = blank.AsPixels(3);
      // The same image is drawn twice, first with 0 for a band in planes, then with 3 bytes for
      // each pixel.
      for (auto [band, pixel_bytes] : {std::pair{&planes, 0}, {&pixels, 3}}) {
        SetBlitTarget({band->data(), blank.row_bytes(), rows, pixel_bytes}, top, 24);
        SetBlitClip(bounds);
        DrawRasterImage(image, scene.anchor, scene.direction, scene.resolution, ColourKeyToIndex(kBlack));
      }
      ByteVector from_planes(pixels.size());
      const auto row_pixels = static_cast<size_t>(blank.row_bytes()) * 8;
      for (int32_t y = 0; y < rows; ++y) {
        uint8_t* const row = &from_planes[y * row_pixels * 3];
        // The planes of a row are one plane's size apart, a 24th of the band.
        PlanesToPixels(PlanarRow{&planes[y * blank.row_bytes()], planes.size() / 24, 24}, row_pixels, row);
        // The conversion gives the three bytes of a pixel in the opposite order from the pixel
        // band, so the outer two change places.
        for (size_t x = 0; x < row_pixels; ++x) std::swap(row[3 * x], row[3 * x + 2]);
      }
      ASSERT_EQ(pixels, from_planes) << "round " << round << ", row " << top;
    }
  }
  FreeRasterWorkBuffer();
  ResetBlitState();
  FreeColourState();
}

std::string Repeated(const std::string& text, int32_t times) {
  std::string out;
  while (times-- > 0) out += text;
  return out;
}

// Small images whose device pixels can be counted by hand, drawn on a page of ink that is one band.
TEST(RasterDraw, KnownScalesAndTurnsPlaceThePixelsWhereTheyBelong) {
  const struct {
    const char* what;
    std::vector<std::string> image;
    int32_t direction, resolution, device;
    // The part of the page shown in the picture. It reaches beyond the image, so a row or column
    // too many would be seen: two pixels enlarged to 16 columns are shown in 17.
    Rect shown;
    std::string picture;
  } cases[] = {
      {"75 dpi on 600: blocks of 8 by 8",
       {"#."},
       0,
       75,
       600,
       {10, 10, 17, 9},
       Repeated("########.........\n", 8) + ".................\n"},
      {"300 dpi on 150: thin lines survive", {"....", "...#"}, 0, 300, 150, {10, 10, 3, 2}, ".#.\n...\n"},
      {"200 dpi on 300 across and down", {"#.#"}, 0, 200, 300, {10, 10, 6, 3}, "##..#.\n##..#.\n......\n"},
      {"a shrink takes its pixels from the start across",
       {".#...", "..#..", "....#"},
       0,
       300,
       200,
       {10, 10, 5, 3},
       "#....\n.#.#.\n.....\n"},
      {"turned by 180 degrees about the anchor",
       {"#..", "..."},
       2,
       300,
       300,
       {6, 7, 5, 4},
       ".....\n.....\n...#.\n.....\n"},
      {"a quarter turn", {"#..", "..."}, 1, 300, 300, {10, 6, 3, 5}, "...\n...\n...\n#..\n...\n"},
      {"three quarter turns", {"#..", "..."}, 3, 300, 300, {6, 10, 5, 4}, "...#.\n.....\n.....\n.....\n"},
  };
  for (const auto& test : cases) {
    BeginColourPage();
    BuildPagePalette();
    SetDeviceResolution(test.device, test.device);
    PixelGrid grid(static_cast<int32_t>(test.image[0].size()), static_cast<int32_t>(test.image.size()), 1);
    for (int32_t y = 0; y < grid.height; ++y) {
      for (int32_t x = 0; x < grid.width; ++x) grid.at(x, y) = test.image[y][x] == '#';
    }
    RowArena arena;
    // Mergeable, so the single dot of the 300 dpi case still marks a pixel when four columns
    // become two.
    const RasterImage image = Store(grid, {grid.width, 1, kNoImagePalette, true}, arena);
    PixelGrid page(kPageSide, kPageSide, 1);
    ByteVector band = page.AsBand();
    SetBlitTarget({band.data(), page.row_bytes(), kPageSide}, 0, 1);
    DrawRasterImage(image, {10, 10}, test.direction, test.resolution, ColourKeyToIndex(kBlack));
    std::string picture;
    int32_t ink = 0;
    for (int32_t y = 0; y < kPageSide; ++y) {
      for (int32_t x = 0; x < kPageSide; ++x) {
        const bool set = band[y * page.row_bytes() + x / 8] >> (7 - x % 8) & 1;
        // Counts the ink of the whole page, so that marks outside the window make the totals below
        // differ.
        ink += set;
        if (x >= test.shown.x && x < test.shown.right() && y >= test.shown.y && y < test.shown.bottom()) {
          picture += set ? '#' : '.';
          if (x + 1 == test.shown.right()) picture += '\n';
        }
      }
    }
    EXPECT_EQ(picture, test.picture) << test.what;
    EXPECT_EQ(ink, std::ranges::count(picture, '#')) << test.what << ": nothing outside";
  }
  FreeRasterWorkBuffer();
  ResetBlitState();
  FreeColourState();
}

// A bottom-up bitmap of `pixel_bits` a pixel, read back as the pixel at (x, y) from the top left.
uint32_t ExportedPixel(const ByteVector& out, size_t stride, int32_t height, size_t pixel_bits, int32_t x, int32_t y) {
  uint32_t value = 0;
  // Gathers the bits from the highest down, also across bytes: at 3 bits a pixel, pixel 2 is made
  // of bits 6 to 8.
  for (size_t bit = static_cast<size_t>(x) * pixel_bits, end = bit + pixel_bits; bit < end; ++bit) {
    // The bottom row comes first in memory, so row 0 is found in the last stride.
    value = value << 1 | (out[static_cast<size_t>(height - 1 - y) * stride + bit / 8] >> (7 - bit % 8) & 1);
  }
  return value;
}

TEST(RasterExport, EveryFormatAndDirectionGivesTheStoredPixelsAsThePageShowsThem) {
  using Exporter = bool (*)(const RasterImage&, int32_t, std::span<uint8_t>, size_t);
  Dice dice;
  for (const int32_t planes : {1, 3}) {
    ResetPageAllowance();
    ColourJobInit(true, 24, 0);
    const ImagePaletteId palette = planes == 3 ? RegisterDirectColour(1, true) : kNoImagePalette;
    BuildPagePalette();
    // Neither side is a multiple of 8, so rows end inside a byte in both orientations.
    const PixelGrid grid = RandomRows(dice, 21, 13, planes);
    RowArena arena;
    const RasterImage image = Store(grid, {grid.width, planes, palette}, arena);
    const auto colour = [&](uint32_t value) {
      // Stored values are ink, so the complement is the cube index of the colour: 0 becomes white.
      return planes == 3 ? KeyOfCubeIndex(~value, 1) : value != 0 ? kBlack : kWhite;
    };
    const struct {
      Exporter exporter;
      size_t pixel_bits;
      std::function<uint32_t(uint32_t)> expected;
    } formats[] = {
        {ExportRasterPixels, static_cast<size_t>(planes), [](uint32_t value) { return value; }},
        {ExportRasterRgb, 24, [&](uint32_t value) { return colour(value); }},
        {ExportRasterRgb3, 3, [&](uint32_t value) { return CubeIndexOfKey(colour(value), 1); }},
    };
    for (const auto& format : formats) {
      for (int32_t direction = 0; direction < 4; ++direction) {
        const Size size = ExportedRasterSize(image, direction);
        // One byte more than a row needs: 21 pixels of 3 bits take 63 bits, which is 8 bytes and a
        // stride of 9.
        const size_t stride = (static_cast<size_t>(size.width) * format.pixel_bits + 7) / 8 + 1;
        ByteVector out(stride * static_cast<size_t>(size.height), 0xAA);
        // This stride is one byte less than a row needs, and the next call has a buffer one byte
        // too short. Both must be refused before the first write, which the 0xAA filling would
        // reveal.
        EXPECT_FALSE(format.exporter(image, direction, out, stride - 2));
        EXPECT_FALSE(format.exporter(image, direction, std::span(out).first(out.size() - 1), stride));
        EXPECT_EQ(out, ByteVector(out.size(), 0xAA)) << "refused, so untouched";
        ASSERT_TRUE(format.exporter(image, direction, out, stride));
        for (int32_t v = 0; v < size.height; ++v) {
          for (int32_t u = 0; u < size.width; ++u) {
            const int32_t back_u = size.width - 1 - u, back_v = size.height - 1 - v;
            const Point at = std::array<Point, 4>{{{u, v}, {back_v, u}, {back_u, back_v}, {v, back_u}}}[direction];
            ASSERT_EQ(ExportedPixel(out, stride, size.height, format.pixel_bits, u, v),
                      format.expected(grid.at(at.x, at.y)))
                << planes << " planes, " << format.pixel_bits << " bits, turn " << direction << " at " << u << "," << v;
          }
          // The spare byte at the end of each row must be cleared, not left at 0xAA.
          EXPECT_EQ(out[static_cast<size_t>(v + 1) * stride - 1], 0) << "padding";
        }
      }
    }
  }
  FreeColourState();
}

TEST(RasterExport, TrimmingKeepsTheSetBitsOfOnePlaneAndRowsReverse) {
  PixelGrid grid(30, 9, 1);
  // The furthest set bits are in column 12 and row 6, which makes the trimmed size 13 by 7.
  grid.at(4, 2) = grid.at(12, 5) = grid.at(1, 6) = 1;
  for (const int32_t planes : {1, 3}) {
    PixelGrid stored(grid.width, grid.height, planes);
    stored.values = grid.values;
    RowArena arena;
    RasterImage image = Store(stored, {grid.width, planes}, arena);
    image.TrimToSetBits();
    // With three planes the size stays as it was, even though only the first plane has bits set.
    EXPECT_EQ(GetRasterImageSize(image), (planes == 1 ? Size{13, 7} : Size{30, 9}));
  }
  RowArena arena;
  RasterImage blank = Store(PixelGrid(5, 4, 1), {5, 1}, arena);
  blank.TrimToSetBits();
  EXPECT_EQ(GetRasterImageSize(blank), (Size{0, 0}));

  ByteVector rows = {1, 2, 3, 4, 5, 6, 7};
  ReverseRasterRows(rows, 2);
  // Three rows of two bytes change places, and the odd byte at the end stays where it is.
  EXPECT_EQ(rows, (ByteVector{5, 6, 3, 4, 1, 2, 7}));
}

}  // namespace
}  // namespace kvx
