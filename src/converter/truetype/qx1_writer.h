// Lays out a QX1 file with one outline set, from a plain description of the font.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/qx1.h"
#include "runtime/bytes.h"

namespace kvx {

// Lengths here are in design units, y growing downwards.

// The minima of a set header start from this and its box's maxima from minus this; without glyphs they stay there.
inline constexpr int16_t kUnmeasured = 10000;

// Filled by the non-zero rule.
struct QX1OutlineGlyph {
  uint16_t width = 0;
  QX1Box box;
  ByteVector program;
  ByteVector rules;  // hint rules, if any
};

struct QX1KernPair {
  uint8_t left_code = 0;
  uint8_t right_code = 0;
  int16_t value = 0;
};

struct QX1OutlineFont {
  std::vector<QX1FaceRecord> faces;
  // When given, the face records take their long form, with up to 255 characters of this name in place of their own.
  std::optional<std::string> long_name;

  uint8_t builtin_variant = 0;
  uint8_t width_percent = 100;

  // The writer fills in what follows from the glyphs: their count, the box, the widths, the length and the offsets.
  QX1OutlineSetHeader set{.signature = kQX1OutlineSetSignature,
                          .format = {1, 1},
                          .reserved = {1, 0},
                          .units_per_em = kQX1UnitsPerEm,
                          .bold_smear = 4,
                          .hollow_pen = 2,
                          .slant = kQX1Slant20Degrees,
                          .flags = kSetHasHintRules | kSetBoldMayVanish,
                          .hint_limit = INT16_MAX};
  // From set.first_code on. A code without a glyph is written as an empty one that counts for neither box nor widths.
  std::vector<std::optional<QX1OutlineGlyph>> glyphs;

  std::optional<std::vector<QX1KernPair>> kerning;
  std::optional<std::string> copyright;
};

ByteVector WriteQX1OutlineFont(const QX1OutlineFont& font);

// The notice that WriteQX1OutlineFont put at the end of a file.
std::optional<std::string> ReadCopyrightTrailer(Bytes file);

}  // namespace kvx
