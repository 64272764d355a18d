// What the current font does with a character of PCL text.
#pragma once

#include <cstdint>

namespace kvx {

bool IsCharPrintable(uint16_t code);

struct CharAdvance {
  int32_t distance = 0;       // 1/7200 inch
  bool needs_marker = false;  // a proportional font had no width for the character, so it took the HMI
};

// `hmi` is in 1/7200 inch.
CharAdvance GetCharAdvance(uint16_t code, int32_t hmi);

bool IsTwoByteFont();

}  // namespace kvx
