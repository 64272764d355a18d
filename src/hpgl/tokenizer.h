// Cuts the byte stream into mnemonics and numbers, and reads the four instructions whose data is not numbers: PE, LB,
// DT and CO. Its entry points for PCL are in hpgl.h.
#pragma once

#include <cstdint>

namespace kvx {

struct HpglLabelTerminator {
  uint8_t byte = 3;  // ETX
  bool printed = false;
};

void HpglSetLabelTerminator(HpglLabelTerminator terminator);

}  // namespace kvx
