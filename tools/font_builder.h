// Makes a hinted QX1 font from a row of the table of generated fonts.
#pragma once

#include "converter/truetype/font.h"
#include "converter/truetype/qx1_writer.h"
#include "generated_fonts.h"

namespace kvx {

QX1OutlineFont BuildFont(const GeneratedFont& row, const TrueTypeFont& source);

}  // namespace kvx
