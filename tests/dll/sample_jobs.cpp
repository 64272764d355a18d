/*
 * Builds small PCL and HP-GL/2 jobs as strings, each varied by a seed. Readable commands pass
 * through Seeded or Pcl, and binary blocks are joined on afterwards, so that no byte of theirs is
 * taken for a '?'. SampleJobs runs the builders and names their results. Both font builders hand
 * their characters to GrowingFont, which fixes the order of downloads and pages.
 */
#include "dll/sample_jobs.h"

#include "support/pcl_text.h"
#include "support/soft_fonts.h"

namespace kvx::test {
namespace {

using namespace std::string_literals;

// PCL in which each '?' stands for the seed.
std::string Seeded(std::string_view text, int seed) {
  std::string seeded;
  // A seed of several digits goes in whole, so "20.?" becomes 20.7 for seed 7 and 20.70 for seed
  // 70.
  for (const char c : Pcl(text)) seeded += c == '?' ? std::to_string(seed) : std::string(1, c);
  return seeded;
}

std::string Text(int seed) {
  // The literal is split after \x0E because the d that follows would be read as one more hex
  // digit.
  return Seeded(
      "~%-12345X@PJL JOB NAME=\"a name of some length ?\"\r\n@PJL ENTER LANGUAGE=PCL\r\n"
      "~E~&dDab~&d@~(19U~(s1p20.?v3b4148Tc\xE9~)s0p16.67h8.5v0T\x0E"
      "d\x0F~&a90Pe~*c?d6F~&l1O~(?Xf~&p2X\r\n~E",
      seed);
}

std::string Macros(int seed) {
  // Seed 7 gives macros 17 and 27. The second calls the first and becomes the overlay; the first
  // is redefined once a page is out.
  return Seeded(
      "~&f1?y0X~*c300a20b0P~&f0Sa~&f1S~&f1X~&f10X"
      "~&f2?y0X~*p900Y~&f1?y3X~&f1X~&f2?y4X~&f1?y2X\f~&f1?y0Xb~&f1X~&f3X~E",
      seed);
}

std::string Patterns(int seed) {
  // The s suffix keeps the zero bytes, at which a plain literal would end. The pattern is deleted
  // before the form feed that ends its page.
  return Seeded("~*c?G", seed) + Block("*c", "\0\0\1\0\0\2\0\x08\xF0\x0F"s) +
         Seeded("~*c200a100b4P~*v4Ta~*c25g2P~*p+300X~*c3g3P~*l90O~*v1O~*c0P~*c?g2Q\f", seed);
}

std::string Colours(int seed) {
  return Pcl("~*r-3U~*v2S~*c90a90b0Pa~*p0P") + Block("*v", "\0\1\4\x08\x08\x08"s) +
         Seeded("~*v?a99b200c5i5S~*p+200X~*c0P~&p?i6C~&p?S~*p1P~*v4Sb\f", seed);
}

std::string Rasters(int seed) {
  const std::string packed = Pcl("~*t150R~*r1A~*b2M") + Block("*b", "\xF9\xCC") + Pcl("~*b3M") + Block("*b", "\1\xFF") +
                             Pcl("~*b5Y~*b5M") + Block("*b", "\0\0\1\xF0\5\0\x09"s) + Pcl("~*rC");
  // For seeds 0 to 899 the number has three digits, so the row stays nine bytes long.
  const std::string row = Block("*b", "red" + std::to_string(100 + seed) + "\x10\xF0\x80");
  return packed + Block("*v", "\0\3\x08\x08\x08\x08"s) + Pcl("~*r3s2T~*t300h200V~*r3A") + row + row + Pcl("~*rC\f");
}

std::string Plot(int seed) {
  return Seeded(
      "~%0BIN;SP1;PW0.8;IW0,0,6000,6000;PA900,900;PD2000,2?,3000,900;PU;CI400;FT10,30;WG600,0,90;"
      "RF1,2,2,1,0,0,1;FT11,1;RA900,2000;PM0;PD;BZ1000,4000,3000,4000,4000,900;PM1;CI200;PM2;FT3,80,45;FP;EP;"
      "PE=o\xC9o\xC9;PU500,5000;SI0.4,0.6;DI1,1;LBab\x03~%1Ac\f",
      seed);
}

// The second character arrives after the first conversion, and the first is replaced while it is on the page.
std::string GrowingFont(int seed, const SoftFontHeader& header, const std::string& first, const std::string& second) {
  // Four pages: A, B, the old A and the new A. The reset ends the last one, after its font was
  // deleted.
  return DownloadHeader(seed, header) + DownloadCharacter('A', first) + Seeded("~(?XA\f", seed) +
         DownloadCharacter('B', second, 24) + "B\fA" + DownloadCharacter('A', second) + "\fA" + Pcl("~*c2F~E");
}

std::string BitmapFont(int seed) {
  return GrowingFont(seed, {.name = "Sample " + std::to_string(seed)},
                     BitmapCharacter{.picture = SolidPicture(16, 16), .top = 16}.Data(),
                     BitmapCharacter{.picture = SolidPicture(8, 40), .top = 40, .compressed = true}.Data());
}

std::string TrueTypeFont(int seed) {
  const TrueTypeBuilder font = SampleTrueType();
  SoftFontHeader header = TrueTypeHeader(font.Tables());
  header.name = "Outline " + std::to_string(seed);
  return GrowingFont(seed, header, TrueTypeCharacter(1, font.glyphs[1].data),
                     TrueTypeCharacter(2, font.glyphs[2].data));
}

}  // namespace

std::vector<SampleJob> SampleJobs(int seed) {
  return {
      {"Text", Text(seed)},       {"Macros", Macros(seed)},         {"Patterns", Patterns(seed)},
      {"Colours", Colours(seed)}, {"Rasters", Rasters(seed)},       {"Dithered", Rasters(seed) + Colours(seed), false},
      {"Plot", Plot(seed)},       {"BitmapFont", BitmapFont(seed)}, {"TrueTypeFont", TrueTypeFont(seed)}};
}

TrueTypeBuilder SampleTrueType() {
  TrueTypeBuilder font;
  // TrueTypeFont takes these as glyphs 1 and 2, so the order of the calls matters.
  font.Add('A', BoxGlyph(0, 0, 500, 700));
  font.Add('B', SimpleGlyph({{{0, 0}, {300, 900, false}, {600, 0}}}));
  return font;
}

}  // namespace kvx::test
