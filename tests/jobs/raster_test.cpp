/*
 * Prints small raster jobs and compares their pixels while the mode, the data or the host changes.
 * The helpers build a job in layers: Row and Planes wrap data into transfers, Image puts position,
 * resolution and width before them and the end of the raster after them, and Printed sets the
 * cursor units and prints. A palette header such as kDirect has to come before the image that uses
 * it. Where exact pixels are hard to state, a test compares prints of one job under other hosts,
 * bands or writes, or measures the share of ink.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "support/test_host.h"

namespace kvx::test {
namespace {

using namespace std::string_literals;

// Coarse pages are quick to look through. The cursor's origin is at this pixel.
constexpr Box kOrigin = {25, 50};

HostOptions Host(uint32_t max_bits = 24, bool colour = true) {
  return {.x_dpi = 100, .y_dpi = 100, .max_bits = max_bits, .colour = colour};
}

// With 100 units to the inch, a cursor unit is one pixel on these hosts. Only the prefix goes
// through Pcl here: raster data may hold the byte 0x7E, which is `~`, and must arrive as it is.
Page Printed(const std::string& job, const HostOptions& host = Host()) { return PrintPage(Pcl("~&u100D") + job, host); }

const std::string kDirect = Block("*v", "\0\3\10\10\10\10"s);
// A pixel is one byte, an index into the palette. Until they are assigned, 1 is red, 2 green, 6
// cyan and 7 white.
const std::string kEightIndices = Block("*v", "\0\1\10\10\10\10"s);

std::string Row(const std::string& data) { return Block("*b", data); }
// The first two planes keep the row open and the last one closes it, so this is one row for a
// palette of three planes. An empty string stands for a plane of zeros.
std::string Planes(const std::string& first, const std::string& second, const std::string& last) {
  return Block("*b", first, 'V') + Block("*b", second, 'V') + Row(last);
}

// At the origin, a pixel to a device pixel.
std::string Image(int width, const std::string& transfers) {
  return Pcl("~*p0x0Y~*t100R~*r" + std::to_string(width) + "s1A") + transfers + Pcl("~*rC");
}

TEST(Raster, ShowsThePixelsThatWereSent) {
  const std::string red = "\xFF\0\0"s;
  const std::string black_rule = Pcl("~*p0x0Y~*c4a1b0P");
  // Adaptive case: 0x80 prints `#.`, command 5 repeats it once, 4 leaves two rows blank, 0x40
  // prints `.#`, and the unknown command 7 adds no row. Cleared seed: the delta row sets only byte
  // 0, so a seed that outlived the offset would leave the ninth pixel black. Whole units: 0xFE
  // asks for three units of two bytes, but a row of three bytes has room for one, and its last
  // eight pixels stay blank. Method 1007 fills four bytes of six, which completes only the first
  // pixel.
  const struct {
    const char* what;
    std::string job;
    std::string picture;
  } cases[] = {
      {"bits past the width", Image(3, Row("\xBF")), "#.#\n"},
      {"a plane for an image that has one", Image(4, Block("*b", "\xFF", 'V') + Row("\x90")), "#..#\n"},
      {"empty and duplicate rows", Image(2, Pcl("~*b5M") + Row("\0\0\1\x80\5\0\1\4\0\2\0\0\1\x40\7\0\1\xC0"s)),
       "#.\n#.\n..\n..\n.#\n"},
      {"an offset clears the seed", Image(9, Row("\x80\x80") + Pcl("~*b1y3M") + Row("\0\x40"s) + Row("")),
       "#.......#\n.........\n.#.......\n.#.......\n"},
      {"an offset counts rows of all planes",
       Pcl("~*r-3U") + Image(3, Planes("\x80", "\x40", "\x20") + Pcl("~*b2Y") + Planes("\xC0", "\xA0", "\x60")),
       "CMY\n...\n...\nBGR\n"},
      {"planes left out",
       Pcl("~*r-3U") + Image(2, Planes("\xC0", "\xC0", "\xC0") + Row("\xC0") + Block("*b", "\x80", 'V')),
       "##\nYY\nC.\n"},
      {"a plane too many", Pcl("~*r-3U") + Image(1, Block("*b", "\x80", 'V') + Planes("", "", "\x80")), "C\n"},
      {"direct rows end in black, skipped ones are white", kDirect + Image(3, Row(red) + Pcl("~*b1Y") + Row("")),
       "R##\n...\n###\n"},
      {"units leave the rest blank", kDirect + Image(3, Pcl("~*b1006M") + Row("\2" + red + red)), "RR\n"},
      {"a repeat keeps its whole units", Image(24, Pcl("~*b1006M") + Row("\xFE\xF0\x0F")), "####........####\n"},
      {"a pixel that no whole unit reaches", kDirect + Image(2, Pcl("~*b1007M") + Row("\xFF" + red + "\0"s)), "R\n"},
      {"direct colour without bits per index", Block("*v", "\0\3\0\10\10\10"s) + Image(1, Row(red)), "R\n"},
      {"direct planes without bits per index", Block("*v", "\0\2\0\10\10\10"s) + Image(2, Planes("\x80", "\xC0", "")),
       "YG\n"},
      {"direct inks", Block("*v", "\1\3\10\10\10\10"s) + Image(2, Row(red)), "C\n"},
      {"an index 0 that is not white", kEightIndices + Image(3, Row("\2") + Pcl("~*b1Y")), "G##\n###\n"},
      {"white is transparent", black_rule + kEightIndices + Image(3, Row("\1\7\6")), "R#C#\n"},
      {"white is opaque", black_rule + Pcl("~*v1N") + kEightIndices + Image(3, Row("\1\7\6")), "R.C#\n"},
      {"black takes the foreground", Pcl("~*r3U~*v4S~*r1U") + Image(3, Row("\xA0")), "B.B\n"},
  };
  for (const auto& test : cases) {
    const Page page = Printed(test.job + "\f");
    EXPECT_EQ(page.Picture(), test.picture) << test.what;
    EXPECT_EQ(page.InkBox().y, kOrigin.y) << test.what;
  }
}

TEST(Raster, ImageStillOpenAtTheEndOfTheJobIsPrintedAndAnAbandonedOneIsNot) {
  TestHost host(Host());
  // Breaks off with a colour palette set and a row half sent. A host that kept any of this would
  // print the next job in colour or with other rows.
  host.Abandon(Pcl("~*r3U~*t100R~*r1A") + Planes("\xFF", "", "") + Block("*b", "\xFF", 'V') + std::string(4000, 0));
  const std::vector<Page> pages = host.Print(Pcl("~*t100R~*r1A") + Row("\xA0"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].Picture(), "#.#\n");
  EXPECT_EQ(pages[0].bits, 1);
}

TEST(Raster, ResolutionEnlargesAndShrinks) {
  EXPECT_EQ(Printed(Pcl("~*t50R~*r1A") + Row("\xA0") + "\f").Picture(), "##..##\n##..##\n");
  // Two columns and two rows share one printed pixel, and a black one among them is enough: column
  // 1 goes to 0 and column 4 to 2.
  EXPECT_EQ(Printed(Pcl("~*t200R~*r1A") + Row("\x40") + Row("\x08") + "\f").Picture(), "#.#\n");

  const std::string greys = "\x7F\x7F\x7F\x80\x80\x80";
  const Page page = Printed(kDirect + Pcl("~*p0x0Y~*t200R~*r2s1A") + Row(greys) + Row(greys) + "\f");
  EXPECT_EQ(page.At(kOrigin.x, kOrigin.y), 0x7F7F7Fu) << "a shrunk photograph has no colour that was not sent";
}

TEST(Raster, ScaledImageKeepsItsScaleWhenCutShortOrByThePage) {
  const auto scaled = [](const std::string& size, const std::string& rows) {
    return Printed(Pcl("~*p0x0Y~*t100R" + size + "~*r3A") + rows + Pcl("~*rC\f")).InkBox();
  };
  // 720 by 360 decipoints are 100 by 50 pixels, so each of the 2 x 2 declared pixels covers 50 x
  // 25. In the next case only one row arrives and still covers 25: the scale comes from the
  // declared height, not from the rows received.
  EXPECT_EQ(scaled("~*r2s2T~*t720h360V", Row("\x40") + Row("\x40")), (Box{kOrigin.x + 50, kOrigin.y, 50, 50}));
  EXPECT_EQ(scaled("~*r2s2T~*t720h360V", Row("\x80")), (Box{kOrigin.x, kOrigin.y, 50, 25}));
  // 28800 decipoints are 40 inches, 4000 pixels for 40 sent ones, so a pixel still covers 100
  // although much of the image lies past the page.
  EXPECT_EQ(scaled("~*r40s40T~*t28800h28800V", Row("") + Row("\x20")),
            (Box{kOrigin.x + 200, kOrigin.y + 100, 100, 100}));
}

TEST(Raster, DeclaredSizesCostNothing) {
  std::string duplicates = "\0\0\3\xFF\0\0"s;
  // Each command repeats the row 65535 times, close to 200 million rows from about 9 kilobytes.
  // The test ends in reasonable time only if the work is bounded by the page and not by these
  // counts.
  for (int i = 0; i < 3000; ++i) duplicates += "\5\xFF\xFF";
  for (const char* direction : {"0", "90", "180"}) {
    const std::string giant = Pcl("~&a"s + direction + "P~*p100x100Y~*r0f2000000000s2000000000T~*t3000R");
    const std::string rows = Pcl("~*b5M") + Row(duplicates) + Pcl("~*rC");
    const Page page = Printed(kDirect + giant + Pcl("~*t720h720V~*r3A") + rows + giant + Pcl("~*r1A") + rows + "\f");
    EXPECT_GT(page.InkCount(), page.width * page.rows / 2) << direction;
  }
}

TEST(Raster, ShallowHostGetsTheTopBitsOfDirectColour) {
  // On eight bits a primary keeps its top two, and the second of them fills the rest: 0x81 begins
  // with 10 and gives 0x80, 0x41 begins with 01 and gives 0x7F. On four bits only the top one is
  // left, so C1 81 3F becomes 1 1 0, yellow.
  const std::string job = kDirect + Image(2, Row("\xC1\x81\x3F\x41\x00\xFE"s)) + "\f";
  const Page eight = Printed(job, Host(8));
  EXPECT_EQ(eight.bits, 8);
  EXPECT_EQ(eight.At(kOrigin.x, kOrigin.y), 0xFF8000u);
  EXPECT_EQ(eight.At(kOrigin.x + 1, kOrigin.y), 0x7F00FFu);
  const Page four = Printed(job, Host(4));
  EXPECT_EQ(four.bits, 4);
  EXPECT_EQ(four.Picture(), "YB\n");
}

TEST(Raster, PaperStaysWhiteWhenPalettesFillADeepHostAndItsIndexIsNotTheLast) {
  const std::string job =
      Pcl("~*v1N") + kEightIndices + Image(1, Row("\1")) + Pcl("~*v0a0b255c9I") + Image(2, Row("\1\t")) + "\f";
  for (const uint32_t version : {1u, 3u}) {
    HostOptions host = Host(9);
    host.version = version;
    const Page page = Printed(job, host);
    EXPECT_EQ(page.bits, 24);
    // If the paper took any colour but white, the ink box would grow far beyond these two pixels.
    EXPECT_EQ(page.InkBox(), (Box{kOrigin.x, kOrigin.y, 2, 1})) << version;
  }
}

// Beside the finest cube an image palette's block needs a 25th bit, so the cube gives up its lowest: each primary is
// then its top seven bits followed by a copy of the seventh. Where the page may use only the cube, it keeps all eight.
TEST(Raster, DirectColourKeepsEightBitsUnlessAPaletteNeedsABlockBesideIt) {
  // Where the cube gives up a bit, 0x82 is 1000001 and 0, and the copy of the seventh bit makes it
  // 0x83. In the same way 0x41 becomes 0x40, while 0x13 stays.
  const std::string direct = kDirect + Image(2, Row("\x82\x41\x13\x7E\x01\xFE"s));
  const std::string rule = Pcl("~*v1a2b3c9i9S~*p5x0Y~*c1a1b0P");
  const std::string palette = kEightIndices + Pcl("~*v10a20b30c5I~*p0x1Y~*t100R~*r1s1A") + Row("\5") + Pcl("~*rC");
  const std::string inverting_rule = Pcl("~*l85O~*p9x9Y~*c1a1b0P");
  constexpr std::array<uint32_t, 2> kSent = {0x824113, 0x7E01FE};
  const struct {
    const char* what;
    std::string job;
    std::array<uint32_t, 2> direct;
  } cases[] = {
      {"alone", direct, kSent},
      {"beside a rule's colour", direct + rule, kSent},
      {"beside an opaque palette", Pcl("~*v1N") + direct + rule + palette, {0x834013, 0x7F00FF}},
      {"beside a palette mixed with what lies under it", direct + rule + palette, kSent},
      {"on a page that inverts", Pcl("~*v1N") + direct + rule + palette + inverting_rule, kSent},
  };
  for (const auto& test : cases) {
    const Page page = Printed(test.job + "\f");
    EXPECT_EQ(page.bits, 24) << test.what;
    EXPECT_EQ(page.At(kOrigin.x, kOrigin.y), test.direct[0]) << test.what;
    EXPECT_EQ(page.At(kOrigin.x + 1, kOrigin.y), test.direct[1]) << test.what;
    if (test.job.find(rule) != std::string::npos) {
      EXPECT_EQ(page.At(kOrigin.x + 5, kOrigin.y), 0x010203u) << test.what;
    }
    if (test.job.find(palette) != std::string::npos) {
      EXPECT_EQ(page.At(kOrigin.x, kOrigin.y + 1), 0x0A141Eu) << test.what;
    }
  }
}

// Rows padded to the host's alignment need not end on a whole pixel, and each must still begin with one.
TEST(Raster, APageOfWholePixelsIsTheSameWhateverTheHostsRowAlignment) {
  const std::string palette = kEightIndices + Pcl("~*v10a20b30c5I~*p0x1Y~*t100R~*r1s1A") + Row("\5") + Pcl("~*rC");
  const std::string job = Pcl("~*v1N") + kDirect + Image(2, Row("\x82\x41\x13\x7E\x01\xFE"s)) + palette + "\f";
  for (const uint32_t dpi : {100u, 37u}) {
    HostOptions host = Host();
    host.x_dpi = host.y_dpi = dpi;
    const Page unpadded = Printed(job, host);
    // A pixel takes three bytes, and none of these alignments is a multiple of 3, so padding can
    // leave part of a pixel at the end of a row. The next row must not start with the rest of it.
    for (const uint32_t alignment : {2u, 4u, 1000u}) {
      host.row_alignment = alignment;
      EXPECT_TRUE(Printed(job, host) == unpadded) << dpi << " dpi, rows aligned to " << alignment;
    }
  }
}

TEST(Raster, OneBitHostGetsColourImagesDithered) {
  const auto square = [](const std::string& row) {
    std::string rows;
    for (int y = 0; y < 96; ++y) rows += row;
    return Image(96, rows) + "\f";
  };
  // `ink` is one less the brightness. Magenta lacks green, which weighs 0.59, and 0xC0 is 192 /
  // 255 of full light, which leaves about 0.25 dark.
  const struct {
    std::string job;
    double ink;
  } cases[] = {{Pcl("~*r-3U") + square(Planes("", std::string(12, '\xFF'), "")), 0.59},
               {kDirect + square(Row(std::string(3 * 96, '\xC0'))), 0.25}};
  for (const auto& test : cases) {
    for (const HostOptions& host : {Host(24, false), Host(1)}) {
      const Page page = Printed(test.job, host);
      EXPECT_EQ(page.bits, 1);
      EXPECT_NEAR(page.InkCount() / (96.0 * 96), test.ink, 0.02);
    }
  }
}

// Mid grey diffuses its error 3/8 right, 3/8 down and 1/4 down right, each share cut to a whole number, and the
// error runs on from band to band.
TEST(Raster, DitheredGreyFollowsTheErrorFromRowToRowAndBandToBand) {
  // White rows first, so that the grey crosses from one band of 8 rows to the next.
  std::string rows = Pcl("~*b3Y");
  // The origin is at row 50 and three rows are skipped, so these are rows 53 to 58. With bands of
  // 8 rows a new band starts at row 56, the fourth of them; with 16 they all lie in one band.
  for (int y = 0; y < 6; ++y) rows += Row(std::string(3 * 8, '\x80'));
  const std::string job = kDirect + Image(8, rows) + "\f";
  const std::string grey =
      "........\n"
      ".##.####\n"
      ".#.#....\n"
      "..#.####\n"
      ".#.#....\n"
      ".#.#.###\n";
  for (const uint32_t band_rows : {0u, 16u}) {
    for (HostOptions host : {Host(24, false), Host(1)}) {
      host.band_rows = band_rows;
      const Page page = Printed(job, host);
      EXPECT_EQ(page.bits, 1);
      EXPECT_EQ(page.Picture({kOrigin.x, kOrigin.y + 3, 8, 6}), grey) << band_rows;
    }
  }
}

// A page leaves dithered on a host too shallow for colour, on one that refuses colour and in monochrome mode. Its
// images are drawn in all their bits first, whatever the host's depth, so that each of these prints the same.
TEST(Raster, EveryDitheredPageDrawsItsImagesAsAOneBitHostDoes) {
  std::string direct_rows;
  std::string indexed_rows;
  for (int y = 0; y < 16; ++y) {
    direct_rows += Row(std::string(3 * 16, '\x80'));
    indexed_rows += Row(std::string(16, '\x09'));
  }
  const std::string job = kDirect + Image(16, direct_rows) + kEightIndices + Pcl("~*v144a144b144c9I~*p16x0Y") +
                          Pcl("~*t100R~*r16s1A") + indexed_rows + Pcl("~*rC\f");
  const Page one_bit = Printed(job, Host(1));
  EXPECT_EQ(one_bit.bits, 1);
  // The direct half is 1 - 128 / 255 = 0.498 dark and the indexed half 1 - 144 / 255 = 0.435,
  // together about 239 of 512 pixels.
  EXPECT_NEAR(one_bit.InkCount(), 16 * 16 * (0.498 + 0.435), 16);

  const struct {
    const char* mode;
    HostOptions host;
  } cases[] = {
      {"", Host(4, false)}, {"", Host(8, false)}, {"", Host(24, false)},     {"~&b1M", Host(4)},
      {"~&b1M", Host(8)},   {"~&b1M", Host(24)},  {"~&b1M", Host(4, false)},
  };
  for (const auto& test : cases) {
    const Page page = Printed(Pcl(test.mode) + job, test.host);
    EXPECT_EQ(page.bits, 1) << test.mode << test.host.max_bits;
    EXPECT_TRUE(page == one_bit) << test.mode << test.host.max_bits << " bits, colour " << test.host.colour;
  }
}

TEST(Raster, RowRefusedAsTooMuchWorkIsNotRepeatedByTheRestOfItsBlock) {
  // A delta row that reaches the far end of a page-wide row costs much more to store than to send; the macros repeat
  // it until the job has done too much, and the duplicate rows after it have no row to repeat.
  const std::string far_byte = "\x1F"s + std::string(330, '\xFF') + "\0\1"s;
  // The row is 333 bytes: a command with offset 31, then 330 times 255 and a 0, which make an
  // offset of 84181, and one byte of data. Its length goes in as 1 and 333 - 256 = 77. Command 5
  // then asks for the row five more times.
  const std::string block = "\3\1"s + static_cast<char>(far_byte.size() - 256) + far_byte + "\5\0\5"s;
  const std::string image = Pcl("~*p0x0Y~*t3000R~*r1A~*b5M") + Block("*b", block) + Pcl("~*rC");
  TestHost host({.keep_pages = false});
  // Macro 3 calls macro 2 2000 times, and that calls the image 2000 times: 4 million images from a
  // job of some kilobytes. Only the error text is checked, so no pages are kept.
  host.Print(kDirect + Pcl("~&f1y0X") + image + Pcl("~&f1X~&f2y0X") + Repeated(Pcl("~&f1y2X"), 2000) +
             Pcl("~&f1X~&f3y0X") + Repeated(Pcl("~&f2y2X"), 2000) + Pcl("~&f1X~&f3y2X"));
  EXPECT_EQ(host.ErrorText(), "Document too complex");
}

// Random raster jobs, with bytes that are mostly nonsense to their method, print the same through other bands, other
// writes and after another job.
TEST(Raster, RandomImagesDoNotDependOnBandsWritesOrEarlierJobs) {
  // The fixed seed draws the same jobs on each run, so the round in a failure message leads back
  // to its job.
  std::mt19937 dice(7);
  const auto pick = [&](std::initializer_list<const char*> list) {
    return std::string(list.begin()[dice() % list.size()]);
  };
  const auto number = [&](uint32_t below) { return std::to_string(dice() % below); };
  std::string previous;
  for (int round = 0; round < 120; ++round) {
    std::string job = Pcl(pick({"", "~*r-3U", "~*r3U", "~*r4U", "~*r-4U"}));
    if (dice() % 3 == 0) {
      job += Block("*v", std::string{static_cast<char>(dice() % 3), static_cast<char>(dice() % 4),
                                     static_cast<char>(1 << dice() % 4), 8, 8, 8});
    }
    job += Pcl(pick({"", "~&a90P", "~&a180P", "~&a270P", "~&l1O", "~&l3O"}) + pick({"~*r0F", "~*r3F"}) + "~*t" +
               pick({"75", "100", "300", "600", "7", "3000"}) + "R~*p" + number(3000) + "x" + number(3000) + "Y");
    if (dice() % 2) job += Pcl("~*r" + number(300) + "s" + number(300) + "T");
    if (dice() % 3 == 0) job += Pcl("~*t" + number(3000) + "h" + number(3000) + "V");
    job += Pcl("~*r" + number(4) + "A");
    for (int i = static_cast<int>(dice() % 40); i > 0; --i) {
      const uint32_t kind = dice() % 6;
      if (kind == 0) {
        job += Pcl("~*b" + pick({"0", "1", "2", "3", "5", "1006", "1007", "1008"}) + "M");
      } else if (kind == 1) {
        job += Pcl("~*b" + number(20) + "Y");
      } else {
        std::string data(dice() % 200, 0);
        for (char& byte : data) byte = static_cast<char>(dice() % 4 == 0 ? 0xFF : dice());
        job += Block("*b", data, kind == 2 ? 'V' : 'W');
      }
    }
    job += pick({"~*rB", "~*rC", "A", ""}) + "\f";

    HostOptions host{.x_dpi = std::array{75u, 100u, 300u, 600u}[dice() % 4],
                     .y_dpi = std::array{75u, 100u, 300u, 600u}[dice() % 4],
                     .max_bits = std::array{1u, 4u, 8u, 24u}[dice() % 4],
                     .colour = dice() % 4 != 0};
    const std::vector<Page> pages = TestHost(host).Print(job);
    // Prints the same job again in bands of 16 rows, in writes of 1 to 9 bytes, and on a host that
    // has just printed the previous job. Depth, colour and resolution stay as they were, because
    // they change the page itself.
    host.band_rows = 16;
    host.chunk_bytes = 1 + dice() % 9;
    TestHost other(host);
    other.Print(previous);
    EXPECT_TRUE(other.Print(job) == pages) << "round " << round;
    previous = job;
  }
}

TEST(Raster, ImagesAndRulesOnOnePageKeepTheirColours) {
  const auto at = [](int x) { return Pcl("~*p" + std::to_string(x) + "x0Y"); };
  const auto pixel = [](const std::string& transfers) { return Pcl("~*t100R~*r1s1A") + transfers + Pcl("~*rC"); };
  // Index 9 is assigned anew between the two images, and the first must keep the colour it had
  // when it was sent: 11, 22, 33 is 0x0B1621.
  const std::string indexed = kEightIndices + Pcl("~*v11a22b33c9I") + at(0) + pixel(Row("\t")) + Pcl("~*v44a55b66c9I") +
                              at(1) + pixel(Row("\t"));
  const std::string rule = Pcl("~*v77a88b99c3i3S") + at(2) + Pcl("~*c1a1b0P");
  const std::string planar = Pcl("~*r-3U") + at(3) + pixel(Planes("", "\x80", ""));
  const std::string direct = kDirect + at(4) + pixel(Row("\1\2\3"));
  std::vector<uint32_t> colours = {0x0B1621, 0x2C3742, 0x4D5863, 0xFF00FF, 0x010203};
  for (const char* transparency : {"~*v0N", "~*v1N"}) {
    // Opaque palettes have blocks of their own, beside which direct colour loses its lowest bit.
    if (transparency[3] == '1') colours.back() = 0x000303;
    std::string job = Pcl(transparency) + indexed;
    // Each round adds one kind of object and prints the whole job from the start, so the colours
    // checked before are checked again beside the new one.
    for (const auto& [more, count] : {std::pair(rule, 3), {planar, 4}, {direct, 5}}) {
      job += more;
      const Page page = Printed(job + "\f");
      for (int x = 0; x < count; ++x) EXPECT_EQ(page.At(kOrigin.x + x, kOrigin.y), colours[x]) << x << " of " << count;
    }
  }
}

}  // namespace
}  // namespace kvx::test
