// The data of PE: points packed as numbers in base 64 or 32, lowest digit first, with flags between them.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "hpgl/geometry.h"

namespace kvx {

struct HpglPeMove {
  HpglPoint point;
  bool pen_down = true;
  bool relative = true;
};

struct HpglPePen {
  int32_t number = 0;
};

// What a byte has completed, if anything.
using HpglPeItem = std::variant<std::monostate, HpglPeMove, HpglPePen>;

// A fresh one serves each PE.
class HpglPeDecoder {
 public:
  HpglPeItem HpglPeDecodeChar(uint8_t c);

 private:
  enum class Expecting { kCoordinate, kFractionBits, kPen };

  void TakeFlag(uint8_t c);
  HpglPeItem TakeNumber(int32_t value);

  bool seven_bit_ = false;
  int32_t fraction_bits_ = 0;
  Expecting expecting_ = Expecting::kCoordinate;
  uint32_t accumulator_ = 0;
  int32_t bit_position_ = 0;
  std::optional<double> x_;
  HpglPeMove move_;
};

}  // namespace kvx
