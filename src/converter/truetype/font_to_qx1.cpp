/*
 * Fills a QX1OutlineFont from a TrueType font and has it written out. One list, the glyph number
 * of each code, drives the work: it selects the outlines to convert and, turned round, supplies
 * the codes of the kerning pairs. The heights are taken last, from the boxes of the converted
 * outlines. Damaged data or an interruption leaves by exception, so no partial result is returned.
 * ListUnicodeMap stands apart and needs just the character map and the OS/2 range.
 */
#include "converter/truetype/font_to_qx1.h"

#include <algorithm>

#include "converter/callback.h"
#include "converter/truetype/names.h"
#include "converter/truetype/numbers.h"
#include "converter/truetype/outline_program.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr size_t kCodeCount = 256;
// The one code that shows the font's missing-character glyph; for all others, glyph 0 means no glyph.
constexpr size_t kMissingGlyphCode = 127;
constexpr uint16_t kFirstSymbolUnicode = 0xF000;

// The codes whose glyphs give the heights of the set header.
constexpr size_t kCapHeightCode = 40;
constexpr size_t kXHeightCode = 88;
constexpr bool CountsForAscentAndDescent(size_t code) {
  return (code >= 33 && code <= 58) || (code >= 65 && code <= 90);
}

constexpr const char* kUnicodeMapHeading =
    "This file maps the QX1 font to Unicode. The QX1 font is\n"
    "in the glyph order of the TTF font that it was converted from.\n"
    "The left column is the Unicode value. The right column is\n"
    "the corresponding QX1 character. Only codes that are mapped\n"
    "are displayed.\n\n";

// A symbol font whose range lies within one row of 256 keeps its codes' low bytes; any other starts at code 0.
uint32_t SymbolCodeToUnicode(uint8_t code, const TtfOs2& range) {
  const uint32_t first = range.first_char_index;
  const uint32_t last = range.last_char_index;
  // The exclusive or exceeds 0xFF when the high bytes differ. For the range 0xF020 to 0xF0FF, code
  // 0x41 becomes 0xF000 + 0x41 = 0xF041; for 0xF020 to 0xF1FF it becomes 0xF020 + 0x41 = 0xF061. A
  // sum outside the range, such as 0xF010 for code 0x10 in the first case, gives 0.
  const uint32_t unicode = ((first ^ last) > 0xFF ? first : first & 0xFF00) + code;
  return unicode >= first && unicode <= last ? unicode : 0;
}

uint16_t GlyphForCode(const TrueTypeFont& font, uint8_t code) {
  // The OS/2 range alone decides what counts as a symbol font. In such a font code 127 is looked
  // up like the others; elsewhere it is fixed to glyph 0.
  if (font.os2() && font.os2()->first_char_index >= kFirstSymbolUnicode) {
    return font.GlyphForUnicode(SymbolCodeToUnicode(code, *font.os2()));
  }
  return code == kMissingGlyphCode ? 0 : font.GlyphForUnicode(Cp1252ToUnicode(code));
}

// The glyph of each code.
std::vector<uint16_t> ChooseGlyphs(const TrueTypeFont& font, bool glyph_order) {
  // A font without glyphs gets an empty list in both modes, so code 127 is not converted from a
  // glyph that is not there.
  std::vector<uint16_t> glyphs(glyph_order || font.glyph_count() == 0 ? font.glyph_count() : kCodeCount);
  for (size_t code = 0; code < glyphs.size(); ++code) {
    glyphs[code] = glyph_order ? static_cast<uint16_t>(code) : GlyphForCode(font, static_cast<uint8_t>(code));
  }
  return glyphs;
}

std::vector<std::optional<QX1OutlineGlyph>> ConvertGlyphs(const TrueTypeFont& font, std::span<const uint16_t> glyphs) {
  std::vector<std::optional<QX1OutlineGlyph>> converted(glyphs.size());
  for (size_t code = 0; code < glyphs.size(); ++code) {
    // Reported before the glyph is converted and counted from 1, so the last call has both numbers
    // equal. A refusal by the host ends the conversion through the same exception as damaged data.
    if (!ReportProgress(static_cast<int32_t>(code + 1), static_cast<int32_t>(glyphs.size()))) {
      FailConversion(ConverterMessage::kInterrupted);
    }
    // Codes left without a glyph keep an empty optional, which MeasureHeights skips. In glyph
    // order this leaves out code 0, while code 127 is simply glyph 127.
    if (glyphs[code] != 0 || code == kMissingGlyphCode) converted[code] = ConvertGlyph(font, glyphs[code]);
  }
  return converted;
}

void MeasureHeights(QX1OutlineFont& qx1) {
  QX1OutlineSetHeader& set = qx1.set;
  // In the boxes y grows downwards, so the ascent is the smallest top and the descent the largest
  // bottom: tops of -700 and -720 give -720. If no counted code has a glyph, these starting values
  // remain.
  set.ascent = kUnmeasured;
  set.descent = -kUnmeasured;
  for (size_t code = 0; code < qx1.glyphs.size(); ++code) {
    if (!qx1.glyphs[code]) continue;
    const QX1Box box = qx1.glyphs[code]->box;
    if (code == kCapHeightCode) set.cap_height = std::min<int16_t>(box.y0, 0);
    if (code == kXHeightCode) set.x_height = std::min<int16_t>(box.y0, 0);
    if (CountsForAscentAndDescent(code)) {
      set.ascent = std::min(set.ascent, box.y0);
      set.descent = std::max(set.descent, box.y1);
    }
  }
}

QX1FaceRecord DescribeFace(const TrueTypeFont& font, uint16_t typeface) {
  const uint16_t units_per_em = font.head().units_per_em;
  const auto percent = [=](int32_t font_units) { return static_cast<uint8_t>(font_units * 100 / units_per_em); };

  QX1FaceRecord face = MakeFaceRecord(typeface);
  // Brings thousandths of an em to hundredths, rounded: 67 gives (67 + 5) / 10 = 6 + 1 = 7.
  face.parameter0 = static_cast<int8_t>((ScaleToThousand(font.line_gap(), units_per_em) + 5) / 10);
  if (const auto& post = font.post()) {
    face.parameter1 = percent(post->underline_thickness);
    // The cast back to a signed byte restores a sign that `percent` folds into its unsigned
    // result. At 2048 units per em, a position of -200 gives 9, and one of 100 gives -4 by way of
    // 252.
    face.parameter2 = static_cast<int8_t>(percent(-post->underline_position));
    face.fixed_pitch = static_cast<uint16_t>(post->is_fixed_pitch);
  }
  if (const auto& os2 = font.os2()) {
    face.parameter3 = percent(os2->superscript_y_offset);
    face.parameter4 = percent(os2->subscript_y_offset);
  }
  return face;
}

std::optional<std::vector<QX1KernPair>> ConvertKerning(const TrueTypeFont& font, std::span<const uint16_t> glyphs,
                                                       bool by_last_code) {
  const auto pairs = font.KernPairs();
  if (!pairs) return std::nullopt;

  ByteVector codes(font.glyph_count());
  for (size_t code = 0; code < glyphs.size(); ++code) {
    const uint16_t glyph = glyphs[code];
    // Inverts the list, from glyph to code, with 0 also meaning that no code has been noted yet.
    // If codes 32 and 160 both show glyph 3, the pairs name it 160 by the last code and 32 by the
    // first.
    if (glyph < codes.size() && (by_last_code || codes[glyph] == 0)) codes[glyph] = static_cast<uint8_t>(code);
  }
  const auto code_of = [&](uint16_t glyph) { return ByteReader(codes, glyph).U8(); };

  std::vector<QX1KernPair> kerning;
  kerning.reserve(pairs->size());
  for (const TtfKernPair& pair : *pairs) {
    kerning.push_back({code_of(pair.left_glyph), code_of(pair.right_glyph),
                       ToCoordinate(ScaleToThousand(pair.value, font.head().units_per_em))});
  }
  return kerning;
}

}  // namespace

ByteVector WriteQX1FromTrueType(const TrueTypeFont& font, const TtfConvertJob& job) {
  QX1OutlineFont qx1;
  qx1.faces = {DescribeFace(font, job.typeface)};
  qx1.long_name = job.family_name;
  qx1.copyright = ReadCopyright(font.directory());
  if (font.head().bold) qx1.builtin_variant |= kVariantBold;
  if (font.head().italic) qx1.builtin_variant |= kVariantItalic;
  if (job.size_record_width != 0) qx1.width_percent = static_cast<uint8_t>(job.size_record_width / 4);

  const std::vector<uint16_t> glyphs = ChooseGlyphs(font, job.glyph_order);
  qx1.glyphs = ConvertGlyphs(font, glyphs);
  qx1.kerning = ConvertKerning(font, glyphs, job.kern_by_last_code);
  // Reads the boxes in qx1.glyphs, so it must follow ConvertGlyphs and precede the writing.
  MeasureHeights(qx1);
  return WriteQX1OutlineFont(qx1);
}

std::string ListUnicodeMap(const TrueTypeFont& font) {
  // Without an OS/2 table the range is empty, and the listing is the heading alone.
  const TtfOs2 range = font.os2().value_or(TtfOs2{});
  std::string listing = kUnicodeMapHeading;
  for (unsigned unicode = range.first_char_index; unicode < range.last_char_index; ++unicode) {
    const unsigned glyph = font.GlyphForUnicode(unicode);
    if (glyph == 0) continue;
    listing += Format("%05u (0x%04x) = %05u (0x%04x)\n", glyph, glyph, unicode, unicode);
    // A blank line closes each run of neighbouring mapped values: with 65 and 66 mapped and 67
    // not, it follows 66.
    if (unicode + 1 == range.last_char_index || font.GlyphForUnicode(unicode + 1) == 0) listing += '\n';
  }
  return listing;
}

}  // namespace kvx
