// Picks from a TrueType font the glyph for each code of a generated font.
#pragma once

#include <optional>
#include <vector>

#include "converter/truetype/font.h"

namespace kvx {

// In the font's own units.
struct SourceGlyph {
  TtfOutline outline;
  int32_t advance = 0;
};

// By code; nothing where there is no glyph.
using Repertoire = std::vector<std::optional<SourceGlyph>>;

// One for each row of the glyph name table. What the font lacks is put together from glyphs it has.
Repertoire MasterGlyphs(const TrueTypeFont& font);

// Draws out the upright lines of the box-drawing characters among master glyphs, past both ends of their cell.
void LengthenBoxLines(Repertoire& master_glyphs, int32_t font_units);

// The 256 codes that the converter gives a font.
Repertoire WindowsGlyphs(const TrueTypeFont& font);

}  // namespace kvx
