/*
 * Starts the font engine on the built-in files and checks the glyphs it makes, largely by
 * measuring their ink. The fixture sets up the files, the engine and one device slot for each
 * test; Font looks a face up on that slot and Glyph copies the bitmap of one code. Across and Down
 * cut a glyph along a row or a column into runs of ink, and the tests compare the lengths or
 * places of these runs. The symbol set is engine state rather than an argument, so a test that
 * depends on one selects it before it looks up codes.
 */
#include "generated_fonts.h"

#include <gtest/gtest.h>

#include <set>

#include "builtin_files.h"
#include "fontengine/device_slots.h"
#include "fontengine/escapement.h"
#include "fontengine/font_engine.h"
#include "fontengine/glyphs.h"
#include "fontengine/symbol_sets.h"
#include "formats/glyph_names.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

constexpr int32_t kDpi = 300;
constexpr uint16_t kPc8 = 341;
constexpr const char* kBuiltinFaces[] = {"HPCOB", "HPCOBB", "HPCOBI", "HPCOB2", "zandums8"};

DeviceSlot Device(int32_t turns) { return {{kDpi, kDpi}, {1800, 1800}, {kDpi, kDpi}, turns}; }

// Takes a position relative to the pen, with y growing downwards, and treats whatever lies outside
// the bitmap as paper. A clear bit is ink, and the leftmost pixel of a byte is its top bit: column
// 10 is byte 1, mask 0x20.
bool InkAt(const GlyphBitmap& glyph, Point from_pen) {
  const int32_t x = from_pen.x - glyph.frame().x;
  const int32_t y = from_pen.y - glyph.frame().y;
  if (x < 0 || x >= glyph.frame().width || y < 0 || y >= glyph.rows()) return false;
  return (glyph.Row(y)[x / 8] & 0x80 >> x % 8) == 0;
}

// Where ink begins and ends along a line through the glyph.
std::vector<int32_t> Section(const GlyphBitmap& glyph, Point through, Point step) {
  std::vector<int32_t> changes;
  // Even entries are where ink begins and odd ones the first step past its end, so ink on steps 3
  // to 5 gives {3, 6}. An odd count means that the ink goes on to the end of the scan.
  for (int32_t i = -kDpi; i < kDpi; ++i) {
    const bool in_ink = changes.size() % 2 == 1;
    if (InkAt(glyph, {through.x + i * step.x, through.y + i * step.y}) != in_ink) changes.push_back(i);
  }
  return changes;
}
std::vector<int32_t> Across(const GlyphBitmap& glyph, int32_t y) { return Section(glyph, {0, y}, {1, 0}); }
std::vector<int32_t> Down(const GlyphBitmap& glyph, int32_t x) { return Section(glyph, {x, 0}, {0, 1}); }

class GeneratedFonts : public testing::Test {
 protected:
  GeneratedFonts() {
    SetBuiltinFiles(BuiltinFileTable());
    SetSettingsPaths(KVX_FONTS_DIR, KVX_FONTS_DIR);
    // Not ASSERT_TRUE, which returns from the function on failure and so does not compile in a
    // constructor.
    EXPECT_TRUE(FontEngineInit());
    device_ = CreateDeviceSlot(Device(0));
  }
  ~GeneratedFonts() override {
    FreeDeviceSlot(device_);
    FontEngineShutdown();
    ResetSettings();
  }

  FontRequest Font(const char* name, int32_t decipoints) const {
    return FindFont(device_, {.name = name, .size_decipoints = decipoints, .outline_kind = kOutlineExactNameOnly})
        .value();
  }

  static GlyphBitmap Glyph(const FontRequest& font, uint16_t code) {
    const GlyphBitmap* bitmap = GetGlyphBitmap(font, code, 0);
    return bitmap ? *bitmap : GlyphBitmap();
  }

  int device_ = 0;
};

TEST_F(GeneratedFonts, EveryFaceHasANameAndATypefaceNumberOfItsOwn) {
  std::set<std::string> names;
  std::set<uint16_t> typefaces;
  for (const FaceInfo& face : GetFaceInfo()) {
    EXPECT_TRUE(names.insert(face.name).second && typefaces.insert(face.typeface).second) << face.name;
  }
  for (const GeneratedFont& font : kGeneratedFonts) {
    const std::string name(font.face_name);
    EXPECT_TRUE(names.contains(name)) << name;
    // The name with the suffix must exist for a built-in face and must be absent for the other
    // roles.
    EXPECT_EQ(names.contains(name + " HE"), font.role == FontRole::kBuiltin) << name;
  }
}

TEST_F(GeneratedFonts, EveryCharacterOfEverySymbolSetPrints) {
  for (const GeneratedFont& row : kGeneratedFonts) {
    if (row.role == FontRole::kWinFont) continue;
    const FontRequest font = Font(std::string(row.face_name).c_str(), 100);
    // Set numbers run from 1 until one cannot be selected. The selection also decides what
    // CodeHasGlyph and MapCodeToGlyph answer below.
    for (SymbolSetIndex set = 1; SelectSymbolSet(set); ++set) {
      for (uint16_t code = 0; code < 256; ++code) {
        if (!CodeHasGlyph(code)) continue;
        // The name table begins at kFirstMasterGlyph, hence the subtraction. The suffix lets
        // longer names that end in "space" be blank too.
        const bool blank = GlyphNameTable()[MapCodeToGlyph(code) - kFirstMasterGlyph].name.ends_with("space");
        EXPECT_EQ(GlyphHasInk(font, code, 0), !blank)
            << row.face_name << ", " << SymbolSetEntryAt(set)->name << ", " << code;
      }
    }
  }
}

// With a fixed pitch, ten characters an inch give 1800 / 10 = 180 even for a narrow i, and twelve
// give 150 even for a wide W. At 720 decipoints the em is one inch, so the proportional widths
// read as 1/1800 em and an em dash takes the full 1800.
TEST_F(GeneratedFonts, CharactersAdvanceByTheirPitchOrTheirOwnWidth) {
  const struct {
    const char* face;
    int32_t decipoints;
    uint16_t code;
    int32_t escapement;  // 1/1800 inch
  } cases[] = {
      {"HPCOB", 120, 'i', 180},
      {"HPCOB2", 100, 'W', 150},
      {"zandums8", 75, 'W', 108},
      {"HPZAN", 720, '0', 1002},
      {"HPZNC", 720, '0', 822},
      // An em dash, in Roman-8 and in the font's own Windows codes.
      {"HPMAR", 720, 0xF6, 1800},
      {"Times New Roman", 720, 0x97, 1800},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetCharEscapement(Font(c.face, c.decipoints), c.code, 0), c.escapement) << c.face;
}

TEST_F(GeneratedFonts, StemsAreEquallyThickAtEverySize) {
  for (const char* face : {"HPCOB", "HPCOBB", "zandums8", "HPMAR", "Arial"}) {
    for (int32_t decipoints = 60; decipoints <= 180; decipoints += 5) {
      const FontRequest font = Font(face, decipoints);
      // A decipoint is 1/720 inch: at 120 the em is 50 pixels, and the cut runs 12 pixels above
      // the baseline, where these letters have just their upright stems.
      const int32_t quarter_em = decipoints * kDpi / 720 / 4;
      // One set serves all five letters, so stems must agree between letters as well as within
      // one.
      std::set<int32_t> widths;
      for (const char letter : std::string_view("hilnu")) {
        const std::vector<int32_t> edges = Across(Glyph(font, letter), -quarter_em);
        for (size_t i = 0; i < edges.size(); i += 2) widths.insert(edges[i + 1] - edges[i]);
      }
      EXPECT_EQ(widths.size(), 1u) << face << " at " << decipoints;
    }
  }
}

TEST_F(GeneratedFonts, FittingLosesNoRowOfAnUnderscoreInAnyOrientation) {
  for (const char* face : kBuiltinFaces) {
    for (int32_t decipoints = 50; decipoints <= 140; decipoints += 5) {
      const int32_t inside = decipoints * kDpi / 720 / 4;
      std::set<int32_t> thicknesses;
      for (int32_t turns = 0; turns < 4; ++turns) {
        ASSERT_TRUE(UpdateDeviceSlot(device_, Device(turns)));
        const GlyphBitmap glyph = Glyph(Font(face, decipoints), '_');
        // From turn 0 to turn 3 the underscore leaves the pen to the right, downwards, to the left
        // and upwards, so the last two need a negative offset.
        const int32_t along = turns < 2 ? inside : -inside;
        const std::vector<int32_t> edges = IsSideways(turns) ? Across(glyph, along) : Down(glyph, along);
        ASSERT_EQ(edges.size(), 2u) << face << " at " << decipoints << ", turned " << turns;
        thicknesses.insert(edges[1] - edges[0]);
      }
      EXPECT_EQ(thicknesses.size(), 1u) << face << " at " << decipoints;
    }
  }
}

// Where two cells meet, a box-drawing character shows no line, the single line or the double line, pixel for pixel.
TEST_F(GeneratedFonts, BoxDrawingLinesJoin) {
  ASSERT_TRUE(SelectSymbolSet(FindSymbolSet(kPc8, SymbolSetKind::kMaster)));
  for (const char* face : kBuiltinFaces) {
    const bool line_printer = face == std::string_view("zandums8");
    const FontRequest font = Font(face, line_printer ? 75 : 120);
    // The pitch in pixels: 108/1800 inch at 300 dpi is 18, and 180/1800 inch is 30.
    const int32_t cell_width = line_printer ? 18 : 30;
    const int32_t cell_top = line_printer ? -29 : -38;
    const int32_t cell_height = line_printer ? 38 : 50;  // eight and six lines an inch

    // Opposite edges share a set, so a line that leaves one cell a pixel away from where the next
    // cell takes it up adds a fourth pattern and breaks the count.
    std::set<std::vector<int32_t>> at_sides;
    std::set<std::vector<int32_t>> at_top_and_bottom;
    for (uint16_t code = 0xB3; code <= 0xDA; ++code) {
      const GlyphBitmap glyph = Glyph(font, code);
      at_sides.insert({Down(glyph, 0), Down(glyph, cell_width - 1)});
      at_top_and_bottom.insert({Across(glyph, cell_top), Across(glyph, cell_top + cell_height - 1)});
    }
    EXPECT_EQ(at_sides.size(), 3u) << face;
    EXPECT_EQ(at_top_and_bottom.size(), 3u) << face;

    // The counts do not tell which characters reach an edge, so the single cross is checked to
    // touch all four.
    const GlyphBitmap cross = Glyph(font, 0xC5);
    EXPECT_FALSE(Down(cross, 0).empty() || Down(cross, cell_width - 1).empty()) << face;
    EXPECT_FALSE(Across(cross, cell_top).empty() || Across(cross, cell_top + cell_height - 1).empty()) << face;
  }
}

}  // namespace
}  // namespace kvx
