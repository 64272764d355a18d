// Glyphs of a TrueType font, as outline programs.
#include <gtest/gtest.h>

#include "converter/truetype/outline_program.h"
#include "formats/qx1_outline.h"
#include "runtime/text.h"
#include "support/truetype_builder.h"

namespace kvx {
namespace {

using namespace test;

constexpr bool kOff = false;
constexpr int kOne = 0x4000;

// The last of the glyphs, which are numbered from 1, as "M x,y L x,y C x,y x,y x,y"; or the message that refuses it.
std::string Path(const std::vector<std::string>& glyphs, TrueTypeBuilder font = {}, uint16_t em_width = 1000) {
  for (const std::string& glyph : glyphs) font.Add('A', glyph);
  const std::string file = font.File();
  try {
    const QX1OutlineGlyph glyph = ConvertGlyph(TrueTypeFont(AsBytes(file)), font.glyph_by_unicode['A'], em_width);
    std::string path;
    for (ByteReader program(glyph.program); !program.AtEnd();) {
      const char op = "MLC"[program.U8()];
      path += path.empty() ? std::string{op} : std::string{' ', op};
      for (int points = op == 'C' ? 3 : 1; points > 0; --points) {
        const auto point = program.Read<QX1Point>();
        path += Format(" %d,%d", point.x, point.y);
      }
    }
    return path;
  } catch (const ConversionAbandoned& failure) {
    return failure.what();
  }
}

std::string Stroke() { return SimpleGlyph({{{10, 20}, {110, 20}}}); }

TEST(TrueTypeOutline, EveryKindOfContourComesOutClosed) {
  const std::pair<std::vector<GlyphPoint>, const char*> cases[] = {
      {{{5, 7, kOff}}, "M 5,-7 L 5,-7"},
      {{{0, 0}, {0, 90}, {-30, 0}}, "M 0,0 L 0,-90 L -30,0 L 0,0"},
      {{{0, 0}, {-100, 100, kOff}, {200, 0}}, "M 0,0 C -66,-66 0,-66 200,0 L 0,0"},
      {{{0, 60, kOff}, {60, 60, kOff}, {30, 0}}, "M 30,0 C 10,-40 10,-60 30,-60 C 50,-60 50,-40 30,0"},
      {{{0, 0, kOff}, {0, 60, kOff}, {60, 0, kOff}},
       "M 30,0 C 10,0 0,-10 0,-30 C 0,-50 10,-50 30,-30 C 50,-10 50,0 30,0"},
      {{{30, 30, kOff}, {60, 0}, {0, 0}}, "M 60,0 L 0,0 C 20,-20 40,-20 60,0"},
  };
  for (const auto& [contour, expected] : cases) EXPECT_EQ(Path({SimpleGlyph({contour})}), expected);
  EXPECT_EQ(Path({""}), "");
}

TEST(TrueTypeOutline, ScalesTowardsZeroAndNarrows) {
  const TrueTypeBuilder font{.units_per_em = 2048, .long_offsets = false};
  const std::string line = SimpleGlyph({{{-1025, 3}, {2047, -2047}}});
  EXPECT_EQ(Path({line}, font), "M -500,-1 L 999,999 L -500,-1");
  EXPECT_EQ(Path({line}, font, 500), "M -250,-1 L 499,999 L -250,-1");
}

TEST(TrueTypeOutline, RoundingTakesNoControlPointOutOfTheBox) {
  std::vector<GlyphPoint> bowl = {{15, 0}, {10, 0, kOff}, {10, 0, kOff}, {15, 0}};
  EXPECT_EQ(Path({SimpleGlyph({bowl})}), "M 15,0 C 11,0 10,0 10,0 C 10,0 11,0 15,0 L 15,0");
  bowl.push_back({0, 0});
  EXPECT_EQ(Path({SimpleGlyph({bowl})}), "M 15,0 C 11,0 9,0 10,0 C 10,0 11,0 15,0 L 0,0 L 15,0");
}

TEST(TrueTypeOutline, ReadsPackedPointsAndSkipsInstructions) {
  // Two bytes of instructions; a flag for a byte to the right, repeated; one for a byte down, repeated too often.
  const std::string glyph = Words({1, 0, 0, 0, 0, 3, 2, 0xB001}) + "\x3B\x01\x1D\x09" + "\x0A\x14" + "\x05\x06";
  EXPECT_EQ(Path({glyph}), "M 10,0 L 30,0 L 30,5 L 30,11 L 10,0");
}

TEST(TrueTypeOutline, PlacesComponents) {
  const std::pair<std::string, const char*> cases[] = {
      {CompositeGlyph({{1, 5, -300}}), "M 15,280 L 115,280 L 15,280"},
      {Words({-1, 0, 0, 0, 0, 0x02, 1}) + "\xFB\x01", "M 5,-21 L 105,-21 L 5,-21"},
      {CompositeGlyph({{1, 0, 0, {kOne / 2}}}), "M 5,-10 L 55,-10 L 5,-10"},
      {CompositeGlyph({{1, 0, 0, {0x3FFF, -kOne}}}), "M 10,20 L 110,20 L 10,20"},
      {CompositeGlyph({{1, 1, 2, {0, kOne, -kOne, 0}}}), "M -19,-12 L -19,-112 L -19,-12"},
      {CompositeGlyph({{999, 0, 0}}), "M 10,-20 L 110,-20 L 10,-20"},
      {CompositeGlyph({{1}, {1, 1, 0, {kOne / 2}, true}}), "M 10,-20 L 110,-20 L 10,-20 M 110,-20 L 160,-20 L 110,-20"},
      {WithWord(CompositeGlyph({{1}}), 0, -2), ""},
  };
  for (const auto& [composite, expected] : cases) EXPECT_EQ(Path({Stroke(), composite}), expected);
}

TEST(TrueTypeOutline, NestedCompositeTakesTheOuterOffsetAndMatrix) {
  EXPECT_EQ(Path({Stroke(), CompositeGlyph({{1, 100, 0}}), CompositeGlyph({{2, 0, 500, {-kOne, kOne}}})}),
            "M -110,-520 L -210,-520 L -110,-520");
  // The inner composite's point numbers count from its own first point.
  EXPECT_EQ(Path({Stroke(), CompositeGlyph({{1}, {1, 1, 0, {}, true}}), CompositeGlyph({{1, 0, 80}, {2}})}),
            "M 10,-100 L 110,-100 L 10,-100 M 10,-20 L 110,-20 L 10,-20 M 110,-20 L 210,-20 L 110,-20");
}

TEST(TrueTypeOutline, BoundsNestingAndFanOut) {
  EXPECT_EQ(Path({CompositeGlyph({{1}})}), "Invalid Font Data");

  std::vector<std::string> glyphs = {""};
  for (int below = 1; below < 12; ++below) glyphs.push_back(CompositeGlyph(std::vector(20, GlyphComponent{below})));
  EXPECT_EQ(Path(glyphs), "Invalid Font Data");
}

TEST(TrueTypeOutline, RefusesDamagedAndOversizedGlyphs) {
  const auto polygon = [](size_t points) { return SimpleGlyph({std::vector<GlyphPoint>(points)}); };
  const std::string two_contours = SimpleGlyph({{{0, 0}, {1, 1}, {2, 2}}, {{3, 3}}});

  EXPECT_EQ(Path({Stroke().substr(0, 20)}), "Error Reading Font File");
  EXPECT_EQ(Path({WithWord(two_contours, 12, 0)}), "Invalid Font Data");
  EXPECT_EQ(Path({Stroke(), CompositeGlyph({{1}, {1, 2, 0, {}, true}})}), "Invalid Font Data");
  EXPECT_EQ(Path({Stroke(), CompositeGlyph({{1, 32700, 0}})}), "Invalid Font Data");
  EXPECT_EQ(Path({Stroke()}, {.units_per_em = 1}), "Invalid Font Data");

  EXPECT_EQ(Path({polygon(5)}, {.max_points = 4}), "Too much outline data");
  EXPECT_EQ(Path({SimpleGlyph(std::vector(513, std::vector<GlyphPoint>(1)))}), "Too much outline data");
  EXPECT_EQ(Path({polygon(1637)}).substr(0, 5), "M 0,0");
  EXPECT_EQ(Path({polygon(1638)}), "Too much outline data");
}

}  // namespace
}  // namespace kvx
