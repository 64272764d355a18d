/*
 * Collects the source glyphs of a font in the order in which they will be stored. MasterGlyphs
 * follows the glyph name table and fills gaps with glyphs composed from kStandIns, while
 * WindowsGlyphs follows the 256 codes of code page 1252. A glyph that can't be had stays as an
 * empty entry, so that positions keep their meaning; LengthenBoxLines relies on this when it finds
 * its characters by table row.
 */
#include "repertoire.h"

#include <algorithm>
#include <cmath>

#include "formats/glyph_names.h"

namespace kvx {
namespace {

constexpr uint16_t kNotdefGlyph = 0;
constexpr uint8_t kWindowsNotdefCode = 127;

// A glyph made by setting a short text.
struct StandIn {
  std::string_view name;
  std::u16string_view text;
  // A fraction of the em, so that it suits fonts of any resolution: 0.3 is 300 units in an em of
  // 1000.
  double rise_ems = 0;
  double scale = 1;
};

constexpr double kOverCapital = 0.14;

constexpr StandIn kStandIns[] = {
    {"ff", u"ff"},
    {"ffi", u"ffi"},
    {"ffl", u"ffl"},
    {"fraction", u"/"},
    {"liter", u"l"},
    {"prescription", u"Rx"},
    {"slogan", u"SM", 0.3, 0.55},
    {"zerosuperior", u"0", 0.28, 0.6},
    {"Cedilla", u"¸"},
    {"Ogonek", u"˛"},
    {"Acute", u"´", kOverCapital},
    {"Breve", u"˘", kOverCapital},
    {"Caron", u"ˇ", kOverCapital},
    {"Circumflex", u"ˆ", kOverCapital},
    {"Dieresis", u"¨", kOverCapital},
    {"Dotaccent", u"˙", kOverCapital},
    {"Grave", u"`", kOverCapital},
    {"Hungarumlaut", u"˝", kOverCapital},
    {"Macron", u"ˉ", kOverCapital},
    {"Ring", u"˚", kOverCapital},
    {"Tilde", u"˜", kOverCapital},
};

SourceGlyph LoadGlyph(const TrueTypeFont& font, uint16_t glyph) { return {font.Outline(glyph), font.Advance(glyph)}; }

std::optional<SourceGlyph> LoadCharacter(const TrueTypeFont& font, uint16_t unicode) {
  const uint16_t glyph = unicode < ' ' ? kNotdefGlyph : font.GlyphForUnicode(unicode);
  if (glyph == kNotdefGlyph) return std::nullopt;
  return LoadGlyph(font, glyph);
}

SourceGlyph SetText(const TrueTypeFont& font, std::u16string_view text) {
  SourceGlyph line;
  for (const char16_t character : text) {
    const SourceGlyph next = LoadCharacter(font, character).value();
    // Contour ends are point indexes and move up by the points already placed, so this must come
    // before the new points are added. After a letter of 20 points, an end of 19 becomes 39.
    for (const size_t end : next.outline.contour_ends)
      line.outline.contour_ends.push_back(line.outline.points.size() + end);
    for (TtfPoint point : next.outline.points) {
      point.x = static_cast<int16_t>(point.x + line.advance);
      line.outline.points.push_back(point);
    }
    line.advance += next.advance;
  }
  return line;
}

// In a fixed-pitch font the text is centred in one cell, and squeezed if it must be.
SourceGlyph Compose(const TrueTypeFont& font, const StandIn& stand_in) {
  SourceGlyph glyph = SetText(font, stand_in.text);
  const bool fixed_pitch = font.post() && font.post()->is_fixed_pitch;
  // In a fixed-pitch font the space gives the width of the cell. Otherwise the cell is the scaled
  // text itself, which leaves nothing to squeeze or centre.
  const double cell = fixed_pitch ? font.Advance(font.GlyphForUnicode(' ')) : glyph.advance * stand_in.scale;
  // Only the width is squeezed: "ffi" with an advance of 1800 in a cell of 600 gets a third. A
  // zero of 600 at scale 0.6 fits as it is, with 120 left on either side.
  const double x_scale = std::min(stand_in.scale, cell / glyph.advance);
  const double left = (cell - glyph.advance * x_scale) / 2;
  const double rise = stand_in.rise_ems * font.head().units_per_em;
  for (TtfPoint& point : glyph.outline.points) {
    point.x = static_cast<int16_t>(std::lround(left + point.x * x_scale));
    point.y = static_cast<int16_t>(std::lround(rise + point.y * stand_in.scale));
  }
  glyph.advance = static_cast<int32_t>(std::lround(cell));
  return glyph;
}

std::optional<SourceGlyph> MasterGlyph(const TrueTypeFont& font, const GlyphName& row) {
  // Asked for by index, because LoadCharacter treats glyph 0 as missing.
  if (row.name == ".notdef") return LoadGlyph(font, kNotdefGlyph);
  if (auto glyph = LoadCharacter(font, row.unicode)) return glyph;
  const auto stand_in = std::ranges::find(kStandIns, row.name, &StandIn::name);
  if (stand_in == std::end(kStandIns)) return std::nullopt;
  return Compose(font, *stand_in);
}

}  // namespace

Repertoire MasterGlyphs(const TrueTypeFont& font) {
  Repertoire glyphs;
  for (const GlyphName& row : GlyphNameTable()) glyphs.push_back(MasterGlyph(font, row));
  return glyphs;
}

void LengthenBoxLines(Repertoire& master_glyphs, int32_t font_units) {
  // The vertical line marks the full height of a cell. The limits are copies, so they hold still
  // while the loop moves this glyph's own points too.
  const auto cell = std::ranges::minmax(master_glyphs[FindRowByUnicode(u'│')].value().outline.points, {}, &TtfPoint::y);
  // The box-drawing characters close the table.
  for (auto& glyph : std::span(master_glyphs).subspan(FindRowByUnicode(u'─'))) {
    for (TtfPoint& point : glyph.value().outline.points) {
      // Points at or beyond the limits move outward and those between stay: a cell from -200 to
      // 800 lengthened by 50 runs from -250 to 850, and horizontal strokes inside it keep their
      // thickness.
      if (point.y >= cell.max.y) point.y = static_cast<int16_t>(point.y + font_units);
      if (point.y <= cell.min.y) point.y = static_cast<int16_t>(point.y - font_units);
    }
  }
}

Repertoire WindowsGlyphs(const TrueTypeFont& font) {
  Repertoire glyphs;
  for (int code = 0; code <= UINT8_MAX; ++code) {
    glyphs.push_back(LoadCharacter(font, Cp1252ToUnicode(static_cast<uint8_t>(code))));
  }
  // Replaces whatever the loop put at this code, so the list must be full by now.
  glyphs[kWindowsNotdefCode] = LoadGlyph(font, kNotdefGlyph);
  return glyphs;
}

}  // namespace kvx
