/*
 * Decodes PE data a byte at a time. Bytes below 63 are flags; others are digits, gathered until a
 * final digit completes a number. TakeNumber then reads it as a pen, a count of fraction bits or a
 * coordinate, and every second coordinate completes a move.
 */
#include "hpgl/pe_decoder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr uint32_t kFirstDigit = 63;
constexpr int32_t kNumberBits = 32;

struct Base {
  int32_t digit_bits;
  uint32_t first_final_digit;  // from here on, a digit ends its number
};

constexpr Base kBase64{6, 191};
constexpr Base kBase32{5, 95};

// The sign travels in the lowest bit.
int32_t Signed(uint32_t bits) {
  const auto magnitude = static_cast<int32_t>(bits >> 1);
  return (bits & 1) != 0 ? -magnitude : magnitude;
}

}  // namespace

HpglPeItem HpglPeDecoder::HpglPeDecodeChar(uint8_t c) {
  if (c < kFirstDigit) {
    TakeFlag(c);
    return {};
  }
  const Base& base = seven_bit_ ? kBase32 : kBase64;
  const bool is_final = c >= base.first_final_digit;
  // Digits beyond 32 bits are dropped, which keeps the shift valid, but a final one still ends the
  // number. In base 64, bytes 65 and 192 are digits 2 and 1, giving 2 + 64 = 66, or 33 once the
  // sign bit is removed.
  if (bit_position_ < kNumberBits) {
    const uint32_t digit = is_final ? (c - base.first_final_digit) % (1u << base.digit_bits) : c - kFirstDigit;
    accumulator_ |= digit << bit_position_;
    bit_position_ += base.digit_bits;
  }
  if (!is_final) return {};
  bit_position_ = 0;
  return TakeNumber(Signed(std::exchange(accumulator_, 0)));
}

// Any flag, known or not, discards a half-read point.
void HpglPeDecoder::TakeFlag(uint8_t c) {
  switch (c) {
    case '7': seven_bit_ = true; break;
    case ':': expecting_ = Expecting::kPen; break;
    case '<': move_.pen_down = false; break;
    case '=': move_.relative = false; break;
    case '>': expecting_ = Expecting::kFractionBits; break;
    default: break;
  }
  x_.reset();
  accumulator_ = 0;
  bit_position_ = 0;
}

HpglPeItem HpglPeDecoder::TakeNumber(int32_t value) {
  // A pen or fraction flag holds for one number only.
  const Expecting kind = std::exchange(expecting_, Expecting::kCoordinate);
  if (kind == Expecting::kPen) return HpglPePen{value};
  if (kind == Expecting::kFractionBits) {
    fraction_bits_ = std::clamp(value, -limits::kHpglFractionBits, limits::kHpglFractionBits);
    return {};
  }
  // With 2 fraction bits, 33 becomes 8.25.
  const double coordinate = std::ldexp(value, -fraction_bits_);
  if (!x_) {
    x_ = coordinate;
    return {};
  }
  move_.point = {*x_, coordinate};
  x_.reset();
  // Restores pen down and relative for the next move.
  return std::exchange(move_, {});
}

}  // namespace kvx
