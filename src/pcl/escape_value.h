// The number that an escape sequence carries.
#pragma once

#include <algorithm>
#include <cstdint>

#include "runtime/limits.h"

namespace kvx {

// Its value is integer + fraction / scale, negated for a minus sign.
struct EscapeValue {
  int32_t sign = 0;     // 0 when none was given, else 1 or -1
  int32_t integer = 0;  // never negative; stops growing at the largest value
  int32_t fraction = 0;
  int32_t scale = 0;  // 0 without a decimal point, else 10 to the number of fraction digits

  // A signed position is relative to the cursor.
  constexpr bool IsRelative() const { return sign != 0; }
  constexpr int32_t SignedInteger() const { return sign < 0 ? -integer : integer; }

  bool operator==(const EscapeValue&) const = default;
};

// Brings a length or position that is far off any page closer, without bringing it onto one.
constexpr int32_t BoundLength(int64_t length) {
  return static_cast<int32_t>(std::clamp<int64_t>(length, -limits::kPclLength, limits::kPclLength));
}

// The value times `unit`, its fraction rounded.
constexpr int32_t EscapeValueScaled(int32_t unit, const EscapeValue& value) {
  int64_t scaled = int64_t{value.integer} * unit;
  if (value.fraction != 0) scaled += (value.scale / 2 + int64_t{value.fraction} * unit) / value.scale;
  return BoundLength(value.sign < 0 ? -scaled : scaled);
}

}  // namespace kvx
