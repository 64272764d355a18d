// Makes the QX1 file of a TrueType font, in memory: which glyph each code gets, the face, the heights, the kerning.
#pragma once

#include <string>

#include "converter/truetype/convert_job.h"
#include "converter/truetype/font.h"

namespace kvx {

// Reports its progress, code by code. Throws ConversionAbandoned when the font is damaged or the host interrupts.
ByteVector WriteQX1FromTrueType(const TrueTypeFont& font, const TtfConvertJob& job);

// The text that tells which Unicode value each code of a file in glyph order stands for.
std::string ListUnicodeMap(const TrueTypeFont& font);

}  // namespace kvx
