// The master glyph list: the glyph order of the library's own fonts, with each glyph's codes in three encodings.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kvx {

// Row r of the table is master glyph number r + 32, so printable ASCII characters are their own numbers.
inline constexpr uint16_t kFirstMasterGlyph = 32;
inline constexpr uint16_t kMasterGlyphCount = 442;

// A code is 0 where the glyph has none (but symbol index 0 is also the space's own).
struct GlyphName {
  std::string_view name;  // PostScript; a few occur twice
  uint16_t unicode;
  uint16_t symbol_index;  // the MSL number of unbound PCL fonts of type 10
  uint16_t mac_code;      // from 256 on, a running number for what the Macintosh character set lacks
};

std::span<const GlyphName, kMasterGlyphCount> GlyphNameTable();

// The first row that holds the code, else row 0 (the space).
size_t FindRowByIndexColumn(uint16_t symbol_index);
size_t FindRowByMacCode(uint16_t mac_code);
size_t FindRowByUnicode(uint16_t unicode);

enum class GlyphCodeKind { kMaster = 0, kSymbolIndex = 1, kMacintosh = 2, kUnicode = 3 };

// A code that no row holds is taken for the space. Master and Macintosh codes below 32 are control codes: they keep
// their value, and have symbol index 0.
uint16_t ConvertGlyphCode(uint16_t code, GlyphCodeKind from, GlyphCodeKind to);

}  // namespace kvx
