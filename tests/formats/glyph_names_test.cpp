/*
 * Checks the conversion of character codes between four encodings and the table of glyph names
 * behind it. A conversion finds the first row holding the code in the source encoding and answers
 * with that row's code in the target, so duplicate codes make the order of rows significant.
 */
#include "formats/glyph_names.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kvx {
namespace {

using enum GlyphCodeKind;

TEST(GlyphNames, ConvertsBetweenEncodings) {
  // A master code is the row number plus 32: dagger in row 211 has 243, and the last row, 441, has
  // 473, which is why 474 finds nothing and becomes a space.
  const struct {
    uint16_t code;
    GlyphCodeKind from, to;
    uint16_t expected;
  } cases[] = {
      {'A', kUnicode, kSymbolIndex, 34},
      {312, kSymbolIndex, kUnicode, 0x2020},
      {0x2020, kUnicode, kMaster, 243},
      {243, kMaster, kMacintosh, 160},
      {240, kMacintosh, kUnicode, 0xF000},
      {473, kMaster, kUnicode, 0x256C},
      // Of two rows with one code, the first answers.
      {0x2022, kUnicode, kSymbolIndex, 209},
      {0, kSymbolIndex, kUnicode, ' '},
      // What no row holds is a space.
      {0x4E00, kUnicode, kMacintosh, ' '},
      {474, kMaster, kUnicode, ' '},
      // Control codes exist only in the master and Macintosh encodings.
      {9, kMacintosh, kUnicode, 9},
      {9, kMaster, kSymbolIndex, 0},
      {9, kUnicode, kMaster, ' '},
      {9, kSymbolIndex, kUnicode, '('},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertGlyphCode(c.code, c.from, c.to), c.expected) << c.code;
}

TEST(GlyphNames, RowsKeepTheirNamesAndCodes) {
  const struct {
    size_t row;
    std::string_view name;
    uint16_t unicode, symbol_index, mac_code;
  } rows[] = {
      {0, "space", 32, 0, 32},   {33, "A", 65, 34, 65},           {95, "bullet", 8226, 209, 165},
      {127, ".notdef", 0, 0, 0}, {211, "dagger", 8224, 312, 160}, {253, "apple", 61440, 0, 240},
      {441, "256c", 9580, 0, 0},
  };
  for (const auto& r : rows) {
    const GlyphName& glyph = GlyphNameTable()[r.row];
    EXPECT_EQ(glyph.name, r.name);
    EXPECT_EQ(std::tuple(glyph.unicode, glyph.symbol_index, glyph.mac_code),
              std::tuple(r.unicode, r.symbol_index, r.mac_code))
        << r.name;
  }
}

TEST(GlyphNames, EveryMacintoshCharacterSurvivesAJourneyThroughUnicode) {
  for (uint16_t code = ' '; code < 256; ++code) {
    // 127 is a control code, not a character, so it is left out of the round trip.
    if (code == 127) continue;
    EXPECT_EQ(ConvertGlyphCode(ConvertGlyphCode(code, kMacintosh, kUnicode), kUnicode, kMacintosh), code);
  }
}

TEST(GlyphNames, NoSymbolIndexStandsForTwoCharacters) {
  for (const GlyphName& glyph : GlyphNameTable()) {
    // The lookup gives the first row with this index. Later rows may repeat it if they agree in
    // Unicode or in name; index 0 is exempt because rows without an index share it.
    const GlyphName& first = GlyphNameTable()[FindRowByIndexColumn(glyph.symbol_index)];
    EXPECT_TRUE(glyph.symbol_index == 0 || first.unicode == glyph.unicode || first.name == glyph.name) << glyph.name;
  }
}

}  // namespace
}  // namespace kvx
