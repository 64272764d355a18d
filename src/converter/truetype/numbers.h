// The number formats of TrueType fonts, and the way from font units to the design units of a QX1 file.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "converter/messages.h"
#include "formats/qx1.h"
#include "runtime/fixed_point.h"

namespace kvx {

// The converter takes a fraction of all ones for a whole unit: its scales are 16383 and 63, not 16384 and 64.
constexpr double F2Dot14ToDouble(int16_t value) { return (value & 0x3FFF) / 16383.0 + (value >> 14); }
constexpr double F26Dot6ToDouble(int32_t value) { return (value & 0x3F) / 63.0 + (value >> 6); }

inline int16_t DoubleToF2Dot14(double value) {
  const double whole = std::floor(value);
  return Saturate<int16_t>(whole * 16384 + std::round((value - whole) * 16383));
}

inline int32_t DoubleTo26Dot6(double value) {
  const double whole = std::floor(value);
  return Saturate<int32_t>(whole * 64 + std::round((value - whole) * 63));
}

// Both formats keep lengths in 16 bits; a font with one that does not fit is refused.
template <typename Field = int16_t>
Field ToCoordinate(int64_t value) {
  if (!std::in_range<Field>(value)) FailConversion(ConverterMessage::kInvalidFontData);
  return static_cast<Field>(value);
}

// Truncates towards zero.
constexpr int32_t ScaleToThousand(int32_t font_units, uint16_t units_per_em) {
  return font_units * kQX1UnitsPerEm / units_per_em;
}

}  // namespace kvx
