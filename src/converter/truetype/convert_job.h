// What one conversion of a TrueType file into a QX1 file is asked to do.
#pragma once

#include <cstdint>
#include <string>

namespace kvx {

struct TtfConvertJob {
  std::string source_path;
  std::string destination_path;
  std::string family_name;  // becomes the face name
  uint16_t typeface = 0;
  // A soft font's pitch in 1/1000 em, of which the size record keeps a quarter; 0 for none.
  uint16_t size_record_width = 0;
  // Kerning names a glyph that has several codes by the last of them, else by the first.
  bool kern_by_last_code = false;
  // Code c takes glyph c, for every glyph of the font, and a ".sym" file beside the destination lists their Unicode
  // values. Otherwise there are 256 codes: code page 1252, or the font's own if it is a symbol font.
  bool glyph_order = false;
  // Changes only what the status lines say.
  bool intermediate = false;
};

}  // namespace kvx
