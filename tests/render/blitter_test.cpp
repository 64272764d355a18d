/*
 * Compares the blitter with a slow model over random geometry, and checks a few draws on known
 * bytes. The fixture registers a page's colours and then builds its palette, which fixes the
 * output indices. For each ROP, opacity and fill it arranges a random scene, draws it through the
 * blitter into the band and through the model into a pixel grid, and compares the two. Blitter,
 * brush and colour state is global, so it is reset before use.
 */
#include "render/blit/blitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "job/allowance.h"
#include "render/colour/colour.h"
#include "render/colour/page_colours.h"
#include "render/colour/page_palette.h"
#include "render/patterns/brushes.h"
#include "render/pixel_grid.h"

namespace kvx {
namespace {

constexpr ColourKey kOrange = MakeColourKey(250, 130, 10);
constexpr ColourKey kTeal = MakeColourKey(0, 130, 130);
constexpr ColourKey kRed = MakeColourKey(255, 0, 0);
constexpr int32_t kBandWidth = 200;
constexpr int32_t kBandRows = 5;
constexpr int32_t kFirstRow = 40;

// The colours of a page, from one plane of ink to a deep cube.
struct Page {
  const char* name;
  uint32_t max_bits = 24;
  ColourKey ink = kBlack;
  bool opaque_images = false;  // which gives image palettes blocks of their own
  size_t image_colours = 0;    // in one more palette
  int32_t deep_cube_bits = 0;  // of one more direct colour palette

  bool ink_only() const { return ink == kBlack; }
};

const Page kPages[] = {
    {"ink"},                                  // 1 plane
    {"small cube", 24, kRed},                 // 3
    {"cube and colours", 24, kOrange, true},  // 4
    {"cube of six planes", 8, kOrange},       // 6
    {"cube and colours in eight planes", 8, kOrange, true, 100},
    {"cube of twelve planes", 12, kOrange},              // 12
    {"deep cube and colours", 24, kOrange, true, 0, 7},  // 22, in three bytes a pixel
    {"full cube", 24, kOrange},                          // 24
};
enum class Fill { kPaper, kSolid, kPattern };
enum class Form { kPlanes, kPixels };

// Draws with random geometry through the blitter and through a model that decides one pixel at a time, into a band
// of planes and into one of whole pixels.
class BlitterTest : public testing::TestWithParam<std::tuple<Page, Form>> {
 protected:
  // The output index of a source pixel.
  using Source = std::function<uint32_t(int32_t x, int32_t y)>;

  void SetUp() override {
    ResetPageAllowance();
    ResetBrushes();
    ResetBlitState();
    const Page& page = std::get<Page>(GetParam());
    ColourJobInit(true, page.max_bits, 0);
    inks_ = {kBlack, kWhite, page.ink};
    for (const ColourKey ink : inks_) RegisterRgbColour(ink);
    if (page.opaque_images) SetRasterBrushId(FindOrCreateBrush({.rop = kDefaultRop | kRopSourceOpaque}));
    black_on_white_ = *RegisterIndexedColours(std::array{kWhite, kBlack});
    white_on_ink_ = *RegisterIndexedColours(std::array{inks_[2], kWhite});
    if (!page.ink_only()) {
      indexed_ = *RegisterIndexedColours(std::array{kBlack, kRed, page.ink == kRed ? kRed : kTeal, kRed});
      direct_ = RegisterDirectColour(1, false);
    }
    std::vector<ColourKey> image_colours(page.image_colours);
    for (size_t i = 0; i < image_colours.size(); ++i) image_colours[i] = static_cast<ColourKey>(0x123456 + 977 * i);
    if (!image_colours.empty()) RegisterIndexedColours(image_colours);
    if (page.deep_cube_bits != 0) RegisterDirectColour(page.deep_cube_bits, false);
    BuildPagePalette();
    white_ = PageBackgroundIndex();
    // Black is the complement of white in each plane, which Rop relies on: with 4 planes and white
    // at 0, black is 15.
    black_ = white_ ^ ((1u << PagePlaneCount()) - 1);
    // Planes are rounded up to whole bytes: 12 take 2 and 22 take 3. Here 0 stands for a band of
    // planes.
    pixel_bytes_ = std::get<Form>(GetParam()) == Form::kPixels ? (PagePlaneCount() + 7) / 8 : 0;
  }

  ByteVector AsBand(const PixelGrid& grid) const {
    return pixel_bytes_ != 0 ? grid.AsPixels(pixel_bytes_) : grid.AsBand();
  }
  BandDescriptor Band(ByteVector& bits) const { return {bits.data(), model_.row_bytes(), kBandRows, pixel_bytes_}; }

  void TearDown() override {
    ResetBlitState();
    FreeColourState();
  }

  // Codes, opacities and fills make 256 x 4 x 3 = 3072 draws. `draw_both` must change band_ and
  // model_ alike; the ASSERT ends the loops at the first difference.
  void ForEveryRopAndFill(const std::function<void()>& draw_both) {
    for (uint32_t code = 0; code < 256; ++code) {
      for (const uint32_t opaque : {0u, kRopPatternOpaque, kRopSourceOpaque, kRopPatternOpaque | kRopSourceOpaque}) {
        for (const Fill fill : {Fill::kPaper, Fill::kSolid, Fill::kPattern}) {
          Arrange(code | opaque, fill);
          draw_both();
          ASSERT_EQ(band_, AsBand(model_)) << "ROP field " << rop_ << ", fill " << static_cast<int>(fill);
        }
      }
    }
  }

  void Arrange(uint32_t rop, Fill fill) {
    rop_ = rop;
    fill_ = fill;
    colour_ = ColourKeyToIndex(inks_[dice_.Between(0, 2)]);
    model_ = PixelGrid::Random(dice_, kBandWidth, kBandRows, PagePlaneCount(), white_);
    band_ = AsBand(model_);
    pattern_ = PixelGrid::Random(dice_, 8 * dice_.Between(1, 3), dice_.Between(1, 4), 1);
    pattern_bits_ = pattern_.AsBitmap();
    origin_ = {8 * dice_.Between(-3, 30), dice_.Between(-9, 60)};
    // The clip and the rectangle may begin left of the band or above its first row and end beyond
    // it, so that drawing gets cut on each side.
    clip_ = {dice_.Between(-20, 20), kFirstRow + dice_.Between(-4, 1), dice_.Between(150, 260), dice_.Between(5, 12)};
    rect_ = {dice_.Between(-30, kBandWidth - 20), kFirstRow + dice_.Between(-3, 3),
             dice_.Between(1, dice_.Between(0, 1) ? 30 : 180), dice_.Between(2, 6)};
    source_ = {dice_.Between(0, 11), dice_.Between(0, 1), rect_.width, rect_.height};

    // The target points into band_, so band_ must be assigned before this call and not resized
    // while it is in use.
    SetBlitTarget(Band(band_), kFirstRow, model_.planes);
    SetBlitClip(clip_);
    SetBlitRop(rop);
    SetBlitPatternOrigin(origin_.x, origin_.y);
    SetBlitSolidMode(fill == Fill::kSolid);
    if (fill == Fill::kPattern) SetBlitPattern({pattern_bits_.data(), pattern_.row_bytes(), pattern_.height});
  }

  PixelGrid RandomSource(int32_t planes, uint32_t common) {
    return PixelGrid::Random(dice_, source_.x + source_.width, source_.y + source_.height, planes, common);
  }

  // Applies the ROP plane by plane. A plane is light where the index differs from black_; texture,
  // source and destination then form a number from 0 to 7 that picks a bit of the code. With 0xCC,
  // a dark texture, a light source and a dark destination give 0 + 2 + 0 = 2; bit 2 is set, so the
  // result is light, like the source. The last XOR turns light and dark back into an index.
  uint32_t Rop(uint32_t texture, uint32_t source, uint32_t destination) const {
    uint32_t result = 0;
    for (int32_t p = 0; p < model_.planes; ++p) {
      const auto light = [&](uint32_t index) { return (index ^ black_) >> p & 1; };
      result |= (rop_ >> (light(texture) * 4 + light(source) * 2 + light(destination)) & 1) << p;
    }
    return result ^ black_;
  }

  bool PatternHasInk(int32_t x, int32_t y) const {
    if (fill_ != Fill::kPattern) return fill_ == Fill::kSolid;
    // The difference can be negative: x = 3 with an origin of 8 and a width of 8 gives -5, which
    // PositiveMod turns into 3, while a plain % would index outside the grid.
    return pattern_.at(PositiveMod(x - origin_.x, pattern_.width), PositiveMod(y - origin_.y, pattern_.height));
  }

  void Model(uint32_t colour, const Source& source) {
    const Rect area = IntersectRect(IntersectRect(rect_, clip_), {0, kFirstRow, kBandWidth, kBandRows});
    for (int32_t y = area.y; y < area.bottom(); ++y) {
      for (int32_t x = area.x; x < area.right(); ++x) {
        const uint32_t texture = PatternHasInk(x, y) ? colour : white_;
        // Offsets count from rect_, not from the clipped area, so clipping cuts an image without
        // shifting it.
        const uint32_t pixel = source(x - rect_.x, y - rect_.y);
        // The source is asked first: a white pixel paints only with kRopSourceOpaque, and then a
        // white texture does not hold it back. Under any other pixel, a white texture paints only
        // with kRopPatternOpaque.
        const bool transparent =
            pixel == white_ ? !(rop_ & kRopSourceOpaque) : texture == white_ && !(rop_ & kRopPatternOpaque);
        uint32_t& destination = model_.at(x, y - kFirstRow);
        if (!transparent) destination = Rop(texture, pixel, destination);
      }
    }
  }

  // Draws the image with each row twice; `index_of` gives the output index of its values.
  void DrawImage(ImagePaletteId palette, int32_t planes, uint32_t common, uint32_t model_colour,
                 const std::function<uint32_t(uint32_t)>& index_of) {
    const PixelGrid image = RandomSource(planes, common);
    const ByteVector bits = image.AsBitmap();
    BlitBitmap({bits.data(), image.row_bytes(), image.height, planes, palette}, source_, rect_.x, rect_.y, colour_, 2);
    // Doubled after the blit, because source_ and the repeat count of 2 describe the original
    // rows; y / 2 below maps both copies back to one row.
    rect_.height *= 2;
    // Only a pure cube has indices that can be mixed.
    if (planes > 1 && !IsPureCube() && fill_ == Fill::kSolid && (rop_ & 0x0A) != 0x0A) rop_ = (rop_ & ~0xFFu) | 0xCC;
    // The blit is done, so a changed rop_ affects the model alone. 0xCC makes it a plain copy with
    // the opacity flags kept; codes with both bits of 0x0A set are applied as they are.
    Model(model_colour, [&](int32_t x, int32_t y) { return index_of(image.at(source_.x + x, source_.y + y / 2)); });
  }

  Dice dice_;
  std::array<ColourKey, 3> inks_{};
  ImagePaletteId black_on_white_ = 0, white_on_ink_ = 0, indexed_ = 0, direct_ = 0;
  uint32_t white_ = 0, black_ = 0;
  int32_t pixel_bytes_ = 0;

  uint32_t rop_ = 0, colour_ = 0;
  Fill fill_ = Fill::kSolid;
  PixelGrid model_{0, 0, 0}, pattern_{0, 0, 0};
  ByteVector band_, pattern_bits_;
  Point origin_;
  Rect clip_, rect_, source_;
};

TEST_P(BlitterTest, Fills) {
  ForEveryRopAndFill([&] {
    FillRect(rect_, colour_);
    // The model treats these fills as opaque even without the flag. Paper fills on a page of ink
    // are the exception: there a white texture paints nothing unless the flag is set.
    const bool always_paints =
        fill_ == Fill::kSolid || (fill_ == Fill::kPaper && !std::get<Page>(GetParam()).ink_only());
    if (always_paints) rop_ |= kRopPatternOpaque;
    Model(colour_, [&](int32_t, int32_t) { return black_; });
  });
}

TEST_P(BlitterTest, Glyphs) {
  ForEveryRopAndFill([&] {
    const PixelGrid glyph = RandomSource(1, 1);
    ByteVector bits = glyph.AsBitmap();
    // Seven more bytes keep an eight-byte read that starts at the last byte inside the buffer.
    bits.resize(bits.size() + 7);
    // Here y counts from the band's first row, whereas the other draws take page rows. Ones in a
    // glyph are paper and zeros are ink.
    BlitMonoBitmap({bits.data(), glyph.row_bytes(), glyph.height}, source_, rect_.x, rect_.y - kFirstRow, colour_);
    Model(colour_, [&](int32_t x, int32_t y) { return glyph.at(source_.x + x, source_.y + y) ? white_ : black_; });
  });
}

TEST_P(BlitterTest, InkBitmapsOnABandSetAlone) {
  ForEveryRopAndFill([&] {
    const PixelGrid bitmap = RandomSource(1, 0);
    const ByteVector bits = bitmap.AsBitmap();
    // The draw goes to a copy: SetBlitBand swaps the band while clip, ROP and pattern stay as
    // Arrange set them, and band_ must come through unchanged. The copy then becomes band_ for the
    // comparison with the model.
    const ByteVector before = band_;
    ByteVector other = band_;
    SetBlitBand(Band(other));
    BlitInkBitmap({bits.data(), bitmap.row_bytes(), bitmap.height}, source_, rect_.x, rect_.y, colour_);
    ASSERT_EQ(band_, before);
    band_ = other;
    Model(colour_, [&](int32_t x, int32_t y) { return bitmap.at(source_.x + x, source_.y + y) ? black_ : white_; });
  });
}

TEST_P(BlitterTest, OnePlaneImagesTakeTheirOwnInkUnlessItIsBlack) {
  ForEveryRopAndFill([&] {
    const bool white_first = dice_.Between(0, 1);
    // A palette with white first, or with black ink, draws in the current colour. Otherwise its
    // entry 0, the page's ink, becomes the model's texture colour.
    const bool own_ink = !white_first && inks_[2] != kBlack;
    DrawImage(white_first ? black_on_white_ : white_on_ink_, 1, 0,
              own_ink ? GetImageColours(white_on_ink_).output_indices[0] : colour_,
              [&](uint32_t value) { return (value == 0) == white_first ? white_ : black_; });
  });
}

TEST_P(BlitterTest, ColourImages) {
  // A page of ink registers neither palette, so both ids are still 0.
  if (std::get<Page>(GetParam()).ink_only()) return;
  const uint32_t cube_base = white_ - CubeIndexOfKey(kWhite, PageCubeBits());
  ForEveryRopAndFill([&] {
    if (dice_.Between(0, 1)) {
      DrawImage(indexed_, 2, 0, black_,
                [&](uint32_t value) { return GetImageColours(indexed_).output_indices[value]; });
    } else {
      // Direct values hold one bit a channel, 0 to 7; each becomes a colour and then an index in
      // the page's own cube, which may have more bits. The model's texture is black_, so colour_
      // must have no effect on the result.
      DrawImage(direct_, 3, 7, black_,
                [&](uint32_t value) { return cube_base + CubeIndexOfKey(KeyOfCubeIndex(value, 1), PageCubeBits()); });
    }
  });
}

// Known bytes on a page of ink, independent of the model above.
TEST(Blitter, KnownBytesOnAPageOfInk) {
  ResetPageAllowance();
  ResetBrushes();
  ResetBlitState();
  ColourJobInit(true, 24, 0);
  RegisterRgbColour(kBlack);
  const ImagePaletteId black_on_white = *RegisterIndexedColours(std::array{kWhite, kBlack});
  BuildPagePalette();
  const uint32_t ink = ColourKeyToIndex(kBlack);
  const std::array<uint8_t, 3 + 7> picture = {0xA5, 0x3C, 0x81};
  const std::array<uint8_t, 2> stripes = {0xF0, 0x0F};
  constexpr uint32_t kOpaque = kRopPatternOpaque | kRopSourceOpaque;

  enum class Draw { kFill, kImage, kGlyph };
  // A 1 in the band is ink. An image draws its ones, 0x0F | 0xA5 = 0xAF, and a glyph its zeros,
  // 0x0F | 0x5A = 0x5F. In the last case x = 16 lies 8 pixels into the 16-pixel pattern, so its
  // second byte, 0x0F, is drawn.
  const struct {
    const char* what;
    uint32_t rop;
    Draw draw;
    Rect rect;
    bool pattern;
    std::array<uint8_t, 3> before, after;
  } cases[] = {
      {"black fills with ink", 0, Draw::kFill, {0, 0, 24, 1}, false, {0x0F, 0xF0, 0x00}, {0xFF, 0xFF, 0xFF}},
      {"white clears to paper", 255, Draw::kFill, {0, 0, 24, 1}, false, {0x0F, 0xF0, 0xFF}, {0x00, 0x00, 0x00}},
      {"0x55 inverts", 0x55, Draw::kFill, {0, 0, 24, 1}, false, {0x0F, 0xF0, 0x81}, {0xF0, 0x0F, 0x7E}},
      {"three pixels from x = 2", 0, Draw::kFill, {2, 0, 3, 1}, false, {0, 0, 0}, {0x38, 0x00, 0x00}},
      {"edges of a span", 0, Draw::kFill, {5, 0, 14, 1}, false, {0, 0, 0}, {0x07, 0xFF, 0xE0}},
      {"an image sets its ones",
       kDefaultRop,
       Draw::kImage,
       {0, 0, 24, 1},
       false,
       {0x0F, 0x00, 0x10},
       {0xAF, 0x3C, 0x91}},
      {"a glyph sets its zeros",
       kDefaultRop,
       Draw::kGlyph,
       {0, 0, 24, 1},
       false,
       {0x0F, 0x00, 0x10},
       {0x5F, 0xC3, 0x7E}},
      {"a pattern from its origin, 8 pixels left",
       0xF0 | kOpaque,
       Draw::kFill,
       {16, 0, 8, 1},
       true,
       {0, 0, 0},
       {0x00, 0x00, 0x0F}},
  };
  for (const auto& test : cases) {
    std::array<uint8_t, 3> band = test.before;
    SetBlitTarget({band.data(), 3, 1}, 0, 1);
    SetBlitClip({0, 0, 24, 1});
    SetBlitRop(test.rop);
    SetBlitPatternOrigin(8, 0);
    SetBlitSolidMode(true);
    if (test.pattern) SetBlitPattern({stripes.data(), 2, 1});
    if (test.draw == Draw::kFill) FillRect(test.rect, ink);
    if (test.draw == Draw::kImage) BlitBitmap({picture.data(), 3, 1, 1, black_on_white}, {0, 0, 24, 1}, 0, 0, ink);
    if (test.draw == Draw::kGlyph) BlitMonoBitmap({picture.data(), 3, 1}, {0, 0, 24, 1}, 0, 0, ink);
    EXPECT_EQ(band, test.after) << test.what;
  }
  ResetBlitState();
  FreeColourState();
}

// Eight pages in two forms run each TEST_P 16 times. gtest takes only letters, digits and
// underscores in these names and wants them distinct, hence the replaced spaces and the suffix.
INSTANTIATE_TEST_SUITE_P(Pages, BlitterTest,
                         testing::Combine(testing::ValuesIn(kPages), testing::Values(Form::kPlanes, Form::kPixels)),
                         [](const auto& test) {
                           std::string name = std::get<Page>(test.param).name;
                           std::ranges::replace(name, ' ', '_');
                           return name + (std::get<Form>(test.param) == Form::kPixels ? "_in_pixels" : "_in_planes");
                         });

}  // namespace
}  // namespace kvx
