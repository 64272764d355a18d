// Builds a QX1 file of one face with one bitmap glyph set.
#pragma once

#include <string_view>

#include "converter/softfont/bitmap_character.h"
#include "formats/qx1.h"
#include "runtime/byte_writer.h"

namespace kvx {

class QX1BitmapWriter {
 public:
  QX1BitmapWriter(uint16_t first_code, uint16_t code_count, Resolution resolution);

  // Called for every code of the set. Without a glyph it gets an empty one that does not advance.
  void AddGlyph(uint16_t code, const FBMGlyphInfo* glyph);
  void AddSpaceGlyph(int16_t width_dots);

  // The whole file. The writer is spent.
  ByteVector Finish(std::string_view face_name, uint16_t typeface);

 private:
  void BeginGlyph(uint16_t code, const Rect& box, int16_t advance);

  QX1BitmapSetHeader set_;
  ByteWriter file_;
};

}  // namespace kvx
