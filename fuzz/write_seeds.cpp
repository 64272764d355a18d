// Writes the inputs from which the fuzzers start: a folder for each target, in the directory given.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/fontengine/test_font.h"
#include "harness.h"
#include "support/pcl_text.h"
#include "support/soft_fonts.h"
#include "support/truetype_builder.h"

namespace kvx::fuzz {
namespace {

using namespace std::string_literals;
using namespace kvx::test;
using Seeds = std::vector<std::string>;

constexpr const char* kLetter = "..##..\n.#..#.\n######\n######\n#....#\n";

// Makes what SplitPieces takes apart, provided no piece holds the separator itself. There must be
// at least one piece, because front needs it.
std::string Joined(const std::vector<std::string>& pieces) {
  std::string joined = pieces.front();
  for (size_t index = 1; index < pieces.size(); ++index) joined.append(kSeparator).append(pieces[index]);
  return joined;
}

// Add returns a glyph's index, by which a composite names its parts, so the parts are added first.
// 'D' contains 'C', itself a composite. The transforms have one, two or four numbers in 2.14 fixed
// point, where 0x4000 is 1 and 0x3000 is 0.75.
TrueTypeBuilder SampleFont() {
  TrueTypeBuilder font;
  const int ring = font.Add('A', SimpleGlyph({{{0, 350}, {0, 700, false}, {600, 700, false}, {600, 0, false}, {300, 0}},
                                              {{200, 200}, {400, 200}, {300, 500}}}));
  const int box = font.Add('B', BoxGlyph(50, -200, 150, 700));
  const int pair = font.Add('C', CompositeGlyph({{ring}, {box, 300, 20, {0x2000, 0x1000, -0x1000, 0x4000}}}));
  font.Add('D', CompositeGlyph({{pair, 0, 0, {0x3000}}, {box, 1, 2, {0x4000, 0x2000}, true}}));
  font.Add(' ', "");
  return font;
}

// The last job records macro 1 and then macro 2, which runs macro 1 twice, so playing macro 2
// nests them.
Seeds TextJobs() {
  return {
      Pcl("~%-12345X@PJL SET PAPER=A4\r\n@PJL ENTER LANGUAGE=PCL\n~E~&l26a1o2x1SOne\tTwo\b_\r\n\f~%-12345X"),
      Pcl("~&l6d2e3f1L~&a5l40M~&k2g9.5H~&dDa\nb~=c~&d@\n\nd~9~&a90P~&f0S~&a2c+3Re~&f1S~&u600D~*p+9x-9Yf~&l-90u45Z"),
      Pcl("~(10U~(s1p24v1s3b4101T\xC4 Big~)0N~)s0p16.67h8.5v0T\x0E small\x0F~&k2S~(3@~&p2X\x01\x02~(s500VW"),
      Pcl("~&f1y0XForm~*c90a9b0P~&f1X~&f2y0X~&f1y3X~&a+1R~&f2X~&f1X~&f2y2X~&f1y10x4Xone\ftwo~E~&f6X"),
  };
}

// The first job deletes 'A', sends it again, copies the font as 2 and deletes font 1 before it
// prints the last letter from the copy. The third selects symbol set 341 as 10U, since 10 * 32 +
// 85 - 64 = 341.
Seeds DownloadJobs() {
  const TrueTypeBuilder font = SampleFont();
  const std::string letter = DownloadCharacter('A', BitmapCharacter{kLetter}.Data(), 18);
  return {
      DownloadHeader(1, {}) + letter + Pcl("~*c5F~(1XAA\f~*c3F") + letter + Pcl("A~*c2d6F~)2X\x0E A~*c1d2FA~E"),
      DownloadTrueTypeFont(1, TrueTypeHeader(font.Tables()), font) + Pcl("~(1X~(s60VABCD"),
      Pcl("~*c341R") + Block("(f", Words({18, 341, 0x0302, 65, 66, 0, 0, 0, 0, 66, 65})) + Pcl("~(10UAB"),
  };
}

// The second job takes one raster through compression methods 0, 1, 2, 3, 9 and 5. The third sends
// a row as three planes, the first two with V and the last with W.
Seeds GraphicsJobs() {
  // The s suffix keeps the whole string; a plain literal would end at its first zero byte, here at
  // once.
  const std::string direct = Block("*v", "\0\3\10\10\10\10"s);
  return {
      Pcl("~*c900a500b0P~*v1n1O~*c40g2P~*p99x99Y~*c3g3P~*l90O~*c1P~*c7G") +
          Block("*c", Words({0, 0x0100, 2, 8, 0xAA55})) + Pcl("~*p0R~*c4P~*v4TText~*c5q2Q"),
      Pcl("~*t75R~*r32s9t1A") + Block("*b", "\xF0\x0F") + Block("*b1m", "\3\xAA") + Block("*b2m", "\xFE\x81\0\1"s) +
          Block("*b2y3m", "\x21\xFF\xEE") + Block("*b9m", "\x81\x55") + Block("*b5m", "\0\0\1\xFF\5\0\2\4\0\1"s) +
          Pcl("~*rC"),
      Pcl("~&l1O~*r0f-3U~*t100R~*r0A") + Block("*b", "\xF0", 'V') + Block("*b", "\xCC", 'V') + Block("*b", "\xAA") +
          Pcl("~*rB~*v2SColour~&b1M"),
      direct + Pcl("~*r2s2T~*t900h700V~*r3A") + Block("*b", "\xFF\0\0\0\x80\xFF"s) + Block("*b", "abcdef"),
      Block("*v", "\0\1\4\10\10\10"s) + Pcl("~*v9a200b90c3i3S~*p0P~&p4i6c4S~*c99a99b0P~*p1P~*v1N~*r1A") +
          Block("*b", "\x01\x23\x45") + Pcl("~*rC~&p2C~*c2G") + Block("*c", Words({0x0100, 0x0800, 1, 2, 0x0301})) +
          Pcl("~*c4P"),
  };
}

// The third plot makes * the label terminator with DT, so its LB strings end there and not at
// \x03. The second stays in HP-GL/2 until the job is over.
Seeds PlotJobs() {
  return {
      Pcl("~*c4000x4000y0t5k5L~%1BIN;SP1;PW2;PU900,900;PD3000,900,3000,3000;AR-500,0,120;CI400;RT9,900,900,0;"
          "BZ0,0,4000,900,900,4000;PE<=O]`O]`>\xC1:\xC3_\xC5\xC9;CO\"note\";~%1AText"),
      Pcl("~*r3U~%0BIN;NP8;PC2,255,90,0;SP2;IP0,0,5000,5000;SC0,100,0,100,1;RO90;IW5,5,90,90;PM0;PD80,9,40,80;PM1;"
          "CI20;PM2;FT10,40;FP1;WU1;SV1,50;EP;RF1,2,2,1,0,0,2;FT11,1;TR0;MC1,90;WG30,0,200;EW9,0,90;RA50,50;ER9,9;"),
      Pcl("~%0BIN;SP1;PA2000,4000;SD1,277,2,1,4,30,7,4148;SS;DT*;LO5;DI1,1;SI1,2;LBOne\r\nTwo*AD3,5;SA;"
          "DR0,1;SR2,2;CF2;LBx*IR9,9,50,50;DF;~%0A"),
  };
}

// In the first seed, the fourth piece is the first 18 bytes of a character and the fifth holds the
// rest, behind a format of 4 and a continuation flag of 1.
Seeds SoftFonts() {
  const std::string plain = BitmapCharacter{kLetter, 1, 5}.Data();
  const std::string compressed = BitmapCharacter{.picture = kLetter, .compressed = true}.Data();
  const std::string landscape = BitmapCharacter{.picture = kLetter, .orientation = 1}.Data();
  Seeds seeds = {
      Joined({SoftFontHeader().Data(), plain, compressed, plain.substr(0, 18), Words({0x0401}) + plain.substr(18)}),
      Joined({SoftFontHeader{.format = 20, .orientation = 1, .proportional = false, .dpi = 600}.Data(), landscape}),
      Joined({UniversalBitmapHeader(150).Data(), compressed, plain, plain}),
  };
  const TrueTypeBuilder font = SampleFont();
  for (const int format : {15, 16}) {
    SoftFontHeader header = TrueTypeHeader(font.Tables(), format);
    if (format == 16) header.segments.insert(header.segments.end(), {{"PA", "0123456789"}, {"CP", "No rights"}});
    std::vector<std::string> pieces = {header.Data()};
    // Starts past glyph 0, which TrueType keeps for missing characters.
    for (int glyph = 1; glyph < std::ssize(font.glyphs); ++glyph) {
      pieces.push_back(TrueTypeCharacter(glyph, font.glyphs[glyph].data));
    }
    seeds.push_back(Joined(pieces));
  }
  return seeds;
}

Seeds TrueTypeFiles() {
  TrueTypeBuilder font = SampleFont();
  // Taken before the changes below, so this file keeps the builder's default offsets and names.
  const std::string plain = font.File();

  font.long_offsets = false;
  font.names = {{3, 1, u"Sample"}, {3, 2, u"Bold"}, {3, 4, u"Sample Bold"}};
  SfntTables tables = font.Tables();
  // The subtable after the first two words is ten words long, hence the 20. Its one pair brings
  // glyph 2 closer to glyph 1 by 50 units.
  tables["kern"] = Words({0, 1, 0, 20, 1, 1, 0, 0, 0, 1, 2, -50});
  // 8 + 88 bytes make the 96 of a version 2 table.
  tables["OS/2"] = Words({2, 500, 700, 5}) + std::string(88, '\1');
  tables["post"] = Words({3, 0, -12, 0, -100, 50}) + std::string(20, '\0');
  return {plain, SfntFile(tables), ResourceFork("sfnt", {plain})};
}

// The joined pieces follow the order in which the QX1 fuzzer names its files: font.qx1, qxr8.sym,
// symset.cfg, vgf.lst. The set list refers to the symbol set by that second name, so the two must
// agree.
Seeds QX1Files() {
  Outline letter;
  letter.Box(0, -70, 10, 0).Op(OutlineOp::kCurveTo, {{30, -90}, {70, -50}, {50, 0}}).Op(OutlineOp::kClose);
  letter.Op(OutlineOp::kReplayEvenOdd).Box(20, -40, 40, -30).Rules({{0, 160, 160}}, {{-640, -480, 160}});
  const TestFont outlines(TestSet::OfOutlines(letter));
  const TestFont bitmaps(TestSet::OfBitmaps(StoredGlyph({1, -3}, {"..##......#", "#####.....#", "#...#######"}), 300));
  TestFont mixed = outlines;
  mixed.sets.push_back(bitmaps.sets.front());
  mixed.faces.push_back({.typeface = 8, .variant_flags = kFaceHollow, .width_percent = 80, .hollow = 1});

  const auto file = [](const TestFont& font) { return std::string(AsText(font.File())); };
  const std::string symbol_set =
      "SYMBOL SET = R8\n/name = Sample\n/pcl num = 8\n/pcl char = U\n/num chars = 96\n/first code = 32\n"
      "/last code = 127\n/symbols\n32 32 ; 0020\n66 65 ; 0041\n";
  const std::string set_list = "\x11\x11\1\0\0\0\10\0qxr8.sym\1\0S\2\0R8\x15\1\x60\0\x20\0\x7F\0\0\0"s;
  return {file(outlines), file(bitmaps), Joined({file(mixed), symbol_set}),
          Joined({file(outlines), symbol_set, set_list, "\1\0\7\0"s})};
}

// Binary mode keeps line ends and control bytes as they are. A seed is named by its index, so a
// second run overwrites the files of the first.
void Write(const std::filesystem::path& folder, const std::string& stem, const Seeds& seeds) {
  std::filesystem::create_directories(folder);
  for (size_t index = 0; index < seeds.size(); ++index) {
    std::ofstream file(folder / (stem + std::to_string(index)), std::ios::binary);
    Require(static_cast<bool>(file << seeds[index]), "a seed cannot be written");
  }
}

// Four lists share the job folder, so their stems must differ: their first files are text0,
// download0, graphics0 and plot0.
void WriteSeeds(const std::filesystem::path& directory) {
  Write(directory / "job", "text", TextJobs());
  Write(directory / "job", "download", DownloadJobs());
  Write(directory / "job", "graphics", GraphicsJobs());
  Write(directory / "job", "plot", PlotJobs());
  Write(directory / "soft_font", "font", SoftFonts());
  Write(directory / "truetype", "font", TrueTypeFiles());
  Write(directory / "qx1", "font", QX1Files());
}

}  // namespace
}  // namespace kvx::fuzz

int main(int argc, char** argv) {
  kvx::fuzz::Require(argc == 2, "usage: write_seeds DIRECTORY");
  kvx::fuzz::WriteSeeds(argv[1]);
}
