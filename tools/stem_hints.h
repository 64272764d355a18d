// Derives a glyph's hint rules from its outline.
//
// A stem is ink between two straight edges that face each other along an axis. The tangent at the extreme of a bowl
// counts as such an edge too, so that round strokes come out as thick as straight ones.
#pragma once

#include <array>
#include <vector>

#include "converter/truetype/glyph_table.h"
#include "formats/qx1.h"

namespace kvx {

// From font units to design units. Points are truncated as the converter truncates them, so edges meet their outline.
struct DesignScale {
  uint16_t units_per_em;
  uint16_t em_width;

  int32_t X(int32_t x) const { return x * em_width / units_per_em; }
  int32_t Y(int32_t y) const { return -y * kQX1UnitsPerEm / units_per_em; }
  int32_t RoundedWidth(int32_t advance) const { return (advance * em_width + units_per_em / 2) / units_per_em; }
};

// Design units.
struct Stem {
  int32_t low = 0;
  int32_t high = 0;
  int32_t length = 0;  // over which the two edges face each other

  int32_t width() const { return high - low; }
};

// The stems of one glyph keep clear of each other on each axis, since a rule moves all points at its coordinate.
struct Stems {
  std::vector<Stem> x;
  std::vector<Stem> y;
};

Stems FindStems(const TtfOutline& outline, DesignScale scale);

// What the rules of all glyphs of a font agree on.
struct HintStyle {
  int32_t usual_stem = 0;
  int32_t usual_bar = 0;
  std::array<int32_t, 4> heights{};  // on which letters stand or end
};

HintStyle MakeHintStyle(const Stems& samples, const QX1OutlineSetHeader& set);

ByteVector WriteHintRules(const Stems& stems, const HintStyle& style);

}  // namespace kvx
