// Turns the quadratic contours of a TrueType glyph into the cubic outline program of a QX1 glyph.
#pragma once

#include "converter/truetype/font.h"
#include "converter/truetype/qx1_writer.h"

namespace kvx {

// The glyph with its width, box and program; the box is that of all its points, control points too. The em becomes
// `em_width` design units wide: less than kQX1UnitsPerEm narrows the glyph. Throws ConversionAbandoned when the glyph
// is damaged or its program would pass limits::kOutlineProgramBytes.
QX1OutlineGlyph ConvertGlyph(const TrueTypeFont& font, uint16_t glyph, uint16_t em_width = kQX1UnitsPerEm);

// The same for a bare outline; the width is left 0.
QX1OutlineGlyph ConvertOutline(const TtfOutline& outline, uint16_t units_per_em, uint16_t em_width = kQX1UnitsPerEm);

}  // namespace kvx
