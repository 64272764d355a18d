// A page is the same however it is cut into bands, and its marks follow the page's objects to the pixel.
#include <gtest/gtest.h>

#include <string>

#include "support/soft_fonts.h"
#include "support/test_host.h"

namespace kvx::test {
namespace {

// The library raises it to its least; a wide row alignment then makes bands as low as eight rows.
constexpr uint32_t kSmallestBand = 1;

TEST(Bands, NoMarkIsCutAtTheirEdges) {
  const std::string text = "~*p900x1100Y~(s1p9v4101TWjgQ|_ fy~*p+7XAg~(s72VQj~(s0p12h3TPitch";
  std::string job = "~*r3U~*v1S";
  for (const char* degrees : {"0", "90", "180", "270"}) job += std::string("~&a") + degrees + "P" + text;
  job +=
      "~&a0P~*p0x0Y~*c300a900b45g2P~%0BIN;SP1;PW2;PA500,500;PD;CI400;PR3000,77,-40,3000;PU;FT10,30;WG900,20,250;EP;~%"
      "0A";

  const Page whole = PrintPage(Pcl(job), {.catalogue_fonts = true});
  for (const uint32_t alignment : {1u, 1000u, 6000u}) {
    for (const uint32_t version : {1u, 3u}) {
      const HostOptions options = {
          .version = version, .band_rows = 8, .row_alignment = alignment, .catalogue_fonts = true};
      EXPECT_TRUE(PrintPage(Pcl(job), options) == whole) << "alignment " << alignment << ", version " << version;
    }
  }
}

TEST(Bands, ALonePathNearTheBottomArrivesInPlace) {
  const std::string job = Pcl("~%0BIN;SP1;PA1016,254;PD2032,254;PU~%0A");
  const Box ink = PrintPage(job, {.version = 1, .band_bytes = kSmallestBand}).InkBox();
  EXPECT_EQ(ink, (Box{kOriginX + 300, 3150 - 75 - 2, 300, 4}));
}

TEST(Bands, AnOutlineAddedToAFillKeepsItsWholePen) {
  const std::string job = Pcl("~%0BIN;SP1;PA3000,3000;PM0;PD4016,3000,4016,4016,3000,4016;PM2;FP;PW25.4;EP~%0A");
  EXPECT_EQ(PrintPage(job, {.band_bytes = kSmallestBand, .row_alignment = 6000}).InkBox().height, 600);
}

// The rows in which an opaque glyph has left paper on a black square.
int RowsWithPaper(const Page& page) {
  const Box square = page.InkBox();
  int rows = 0;
  for (int y = square.y; y < square.y + square.height; ++y) {
    bool paper = false;
    for (int x = square.x; x < square.x + square.width && !paper; ++x) paper = page.At(x, y) == kWhite;
    rows += paper ? 1 : 0;
  }
  return rows;
}

// A glyph turned a quarter has as many rows as it had columns, none for the paper that pads its rows to whole bytes,
// which would paint in some bands and not in others.
TEST(Bands, AnOpaqueTurnedGlyphPaintsTheSameInAnyBands) {
  const std::string font =
      DownloadHeader(1, {}) +
      DownloadCharacter('a', BitmapCharacter{.picture = "#.#\n", .top = 1, .advance = 4}.Data()) +
      DownloadCharacter('b', BitmapCharacter{.picture = "#\n", .left = 60, .top = 1, .advance = 4}.Data());
  for (const char* degrees : {"90", "270"}) {
    const std::string job = font + Pcl("~*p0x0Y~*c2400a3200b0P~*p600x700Y~*v1N~(1X~&a") + degrees + "Pab";
    for (const uint32_t dpi : {1u, 2u, 300u, 600u}) {
      const Page whole = PrintPage(job, {.x_dpi = dpi, .y_dpi = dpi});
      if (dpi == 300) {
        EXPECT_EQ(RowsWithPaper(whole), 4) << degrees;
      }
      for (const uint32_t rows : {1u, 3u, 8u, 16u}) {
        EXPECT_TRUE(PrintPage(job, {.x_dpi = dpi, .y_dpi = dpi, .band_rows = rows}) == whole)
            << degrees << " degrees, " << dpi << " dpi, bands of " << rows;
      }
    }
  }
}

// A run holds 1023 characters. Blanks of 1/600 inch keep twice that many on the page.
TEST(TextRuns, AFullRunGoesOnWhereItWas) {
  const Page page = PrintPage(Pcl("~&k0.2H" + Repeated(" ", 2400) + "H"));
  EXPECT_EQ(page, PrintPage(Pcl("~*p1200XH")));
}

TEST(TextRuns, AFullLabelGoesOnWhereItWas) {
  const auto last_letter = [](int blanks) {
    const std::string label = "SD3,100,7,3;DI0,1;PA2000,100;LB" + Repeated(" ", blanks) + "H\x03";
    return PrintPage(Pcl("~&l6A~%0BIN;SP1;" + label + "~%0A"), {.catalogue_fonts = true}).InkBox();
  };
  const Box first = last_letter(900);
  const Box second = last_letter(1000);
  ASSERT_LT(second.y, first.y);
  EXPECT_EQ(last_letter(1100), (Box{first.x, 2 * second.y - first.y, first.width, first.height}));
}

TEST(Patterns, TheCurrentPatternOutlivesThePage) {
  const auto stripes = [](char bits) { return Block("*c", std::string("\0\0\1\0\0\1\0\x08", 8) + bits); };
  const std::string rule = Pcl("~*p5x0Y~*c8a1b5P\f");
  const std::vector<Page> pages = Print(Pcl("~*c1G") + stripes('\xFF') + Pcl("~*c2Q~*c2G") + stripes('\xA1') +
                                        Pcl("~*v4T~*c3G") + stripes('\x0F') + Pcl("~*c2G") + rule + rule);
  ASSERT_EQ(pages.size(), 2u);
  for (const Page& page : pages) EXPECT_EQ(page.Picture(), "#.#....#\n");
}

}  // namespace
}  // namespace kvx::test
