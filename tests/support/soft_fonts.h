// Makes PCL soft fonts, and the commands that download them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/truetype_builder.h"

namespace kvx::test {

struct SoftFontHeader {
  int format = 0;
  int font_type = 2;
  int orientation = 0;
  bool proportional = true;
  int symbol_set = 277;
  int pitch = 120;  // quarter dots, like the height; font units in a TrueType font
  int height = 200;
  int style = 0;
  int stroke_weight = 0;
  int width_type = 0;
  int typeface = 0;
  int serif_style = 0;
  std::string name = "Sample";
  int dpi = 300;                                              // format 20
  int scale_factor = 1000;                                    // formats 15 and 16
  std::vector<std::pair<std::string, std::string>> segments;  // likewise: two letters and the data

  std::string Data() const;
};

// A header with the font's global tables.
SoftFontHeader TrueTypeHeader(const SfntTables& tables, int format = 15);
// The format 16 header of a bitmap font.
SoftFontHeader UniversalBitmapHeader(int dpi);

struct BitmapCharacter {
  std::string picture;  // as it lies on the sheet: '#' is ink, and every row ends with a newline
  int left = 0;
  int top = 0;  // dots above the reference point
  int advance = 10;
  bool compressed = false;
  int orientation = 0;

  std::string Data() const;
};

// A picture that is all ink.
std::string SolidPicture(int width, int height);

std::string TrueTypeCharacter(int glyph_id, std::string_view glyph);

std::string DownloadHeader(int font_id, const SoftFontHeader& header);
// For the current font ID. What does not fit a block of `block_bytes` follows in continuation blocks.
std::string DownloadCharacter(int code, std::string_view data, size_t block_bytes = 32767);
// The header and every glyph but the first: under its Unicode value, or as a component when it has none.
std::string DownloadTrueTypeFont(int font_id, const SoftFontHeader& header, const TrueTypeBuilder& font);

}  // namespace kvx::test
