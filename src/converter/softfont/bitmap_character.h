// Decodes a character of a bitmap soft font into an upright glyph.
#pragma once

#include <optional>

#include "formats/softfont_character.h"
#include "runtime/geometry.h"

namespace kvx {

struct FBMGlyphInfo {
  Rect box;  // dots from the reference point; its edges and sides fit 16 bits
  int16_t advance = 0;
  ByteVector rows;  // whole bytes, leftmost dot in the high bit; a 0 bit is ink

  size_t RowBytes() const { return CeilDiv<size_t>(box.width, 8); }
};

// In dots; nothing for an unknown class.
std::optional<int16_t> BitmapCharacterAdvance(const CPclCharDesc& character);

// Nothing for an unknown class. The glyph ends where the data does; one that claims more than `max_bytes` of rows, or
// reaches too far from its reference point, keeps only its advance.
std::optional<FBMGlyphInfo> DecodeBitmapCharacter(const CPclCharDesc& character, size_t max_bytes);

}  // namespace kvx
