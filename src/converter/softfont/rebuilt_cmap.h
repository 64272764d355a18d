// The character map of a TrueType font that is rebuilt from a soft font.
#pragma once

#include "converter/softfont/soft_font_file.h"

namespace kvx {

// The Windows subtable has code c here; the font's code range says so, and that makes it a symbol font.
inline constexpr uint16_t kFirstSymbolCode = 0xF000;
inline constexpr uint16_t kLastSymbolCode = 0xF0FF;

// An unbound font is laid out by its symbol-set definition, or else as the Windows character set.
ByteVector BuildCmapTable(const SoftFontFile& font, uint16_t glyph_count);

}  // namespace kvx
