// What the current font does with a character of PCL text.
#pragma once

#include <cstdint>

#include "fonts/font_selection.h"
#include "runtime/fixed_point.h"

namespace kvx {

bool IsCharPrintable(uint16_t code);

struct CharAdvance {
  int32_t distance = 0;       // 1/7200 inch
  bool needs_marker = false;  // a proportional font had no width for the character, so it took the HMI
};

// `hmi` is in 1/7200 inch.
CharAdvance GetCharAdvance(uint16_t code, int32_t hmi);

bool IsTwoByteFont();

// Internal dots; 0 for a handle that names no font.
int32_t FontHeight(FontHandle handle);
constexpr int32_t CapHeight(int32_t font_height) { return MulDiv(font_height, 3, 4); }

}  // namespace kvx
