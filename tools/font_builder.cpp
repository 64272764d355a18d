/*
 * Turns a row of the font table and its TrueType source into a complete QX1 font in memory.
 * BuildFont fills the faces and the header, derives one hint style for the whole font from its
 * small letters, and converts the chosen glyphs with that style. The heights must be measured
 * before the style is made, because MakeHintStyle reads them from the header.
 */
#include "font_builder.h"

#include "converter/truetype/names.h"
#include "converter/truetype/outline_program.h"
#include "formats/glyph_names.h"
#include "repertoire.h"
#include "stem_hints.h"

namespace kvx {
namespace {

struct FaceVariant {
  std::string_view suffix;
  uint8_t flags;
  uint8_t width_percent;
};

// The order matters: MakeFaces numbers the typefaces by position, and fonts that are not built in
// take just the first entry, which must therefore stay the plain one.
constexpr FaceVariant kFaceVariants[] = {
    {"", 0, 100},
    {" TH", kFaceThin, 85},
    {" CN", kFaceCondensed, 75},
    {" WD", kFaceWide, 125},
    {" EX", kFaceExpanded, 150},
    {" HO", kFaceHollow, 100},
    {" HT", kFaceHollow | kFaceThin, 85},
    {" HC", kFaceHollow | kFaceCondensed, 75},
    {" HW", kFaceHollow | kFaceWide, 125},
    {" HE", kFaceHollow | kFaceExpanded, 150},
};

std::vector<QX1FaceRecord> MakeFaces(const GeneratedFont& row) {
  const size_t count = row.role == FontRole::kBuiltin ? std::size(kFaceVariants) : 1;
  std::vector<QX1FaceRecord> faces;
  for (const FaceVariant& variant : std::span(kFaceVariants, count)) {
    // The faces made so far give the offset: with a row typeface of 100, " CN" gets 102.
    QX1FaceRecord face = MakeFaceRecord(static_cast<uint16_t>(row.typeface + faces.size()));
    face.variant_flags = variant.flags;
    face.width_percent = variant.width_percent;
    face.hollow = (variant.flags & kFaceHollow) != 0;
    face.SetName(std::string(row.face_name).append(variant.suffix));
    faces.push_back(face);
  }
  return faces;
}

Repertoire ChooseGlyphs(const GeneratedFont& row, const TrueTypeFont& source) {
  if (row.role == FontRole::kWinFont) return WindowsGlyphs(source);
  Repertoire glyphs = MasterGlyphs(source);
  // The outlines are still in the source's units here, so the length is converted from QX1 units
  // first.
  LengthenBoxLines(glyphs, row.extra_line_length * source.head().units_per_em / kQX1UnitsPerEm);
  return glyphs;
}

// Heights are measured on converted letters, in the units of the finished font. The top of a box
// is y0 and its bottom y1, hence y1 for the tail of the p.
void MeasureHeights(const TrueTypeFont& source, QX1OutlineSetHeader& set) {
  const auto box_of = [&](char16_t letter) { return ConvertGlyph(source, source.GlyphForUnicode(letter)).box; };
  set.x_height = box_of(u'x').y0;
  set.cap_height = box_of(u'H').y0;
  set.ascent = box_of(u'Å').y0;
  set.descent = box_of(u'p').y1;
}

// The font's usual stem and bar are those of its unaccented small letters.
Stems StemsOfSmallLetters(const TrueTypeFont& source, DesignScale scale) {
  Stems all;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const Stems stems = FindStems(source.Outline(source.GlyphForUnicode(letter)), scale);
    all.x.insert(all.x.end(), stems.x.begin(), stems.x.end());
    all.y.insert(all.y.end(), stems.y.begin(), stems.y.end());
  }
  return all;
}

// A glyph without an outline, such as a space, gets its width but no rules.
QX1OutlineGlyph MakeGlyph(const SourceGlyph& source, DesignScale scale, const HintStyle& style) {
  QX1OutlineGlyph glyph = ConvertOutline(source.outline, scale.units_per_em, scale.em_width);
  glyph.width = static_cast<uint16_t>(scale.RoundedWidth(source.advance));
  // Rules without a zone count too: they keep the engine from snapping every point of a curve to a pixel.
  if (!glyph.program.empty()) glyph.rules = WriteHintRules(FindStems(source.outline, scale), style);
  return glyph;
}

}  // namespace

QX1OutlineFont BuildFont(const GeneratedFont& row, const TrueTypeFont& source) {
  QX1OutlineFont font{.faces = MakeFaces(row), .copyright = ReadCopyright(source.directory())};
  font.builtin_variant = (source.head().bold ? kVariantBold : 0) | (source.head().italic ? kVariantItalic : 0);
  // The glyph list has no codes of its own; a glyph's code is its position plus this value.
  // Windows lists start at code 0, master lists at kFirstMasterGlyph.
  font.set.first_code = row.role == FontRole::kWinFont ? 0 : kFirstMasterGlyph;
  font.set.slant = kQX1Slant15Degrees;
  font.set.reserved_tail = INT16_MAX;
  MeasureHeights(source, font.set);

  const DesignScale scale{source.head().units_per_em, row.em_width};
  const HintStyle style = MakeHintStyle(StemsOfSmallLetters(source, scale), font.set);
  for (const auto& glyph : ChooseGlyphs(row, source)) {
    // A missing glyph still takes a place, or the glyphs after it would move to wrong codes.
    font.glyphs.push_back(glyph ? std::optional(MakeGlyph(*glyph, scale, style)) : std::nullopt);
  }
  return font;
}

}  // namespace kvx
