// The few things that HP-GL/2 asks of the PCL interpreter above it.
#pragma once

#include <cstdint>

namespace kvx {

struct HpglPclServices {
  void (*mark_page)() = nullptr;
  void (*set_rop)(int32_t rop) = nullptr;   // 0 to 255
  int32_t (*units_of_measure)() = nullptr;  // to the inch
};

void HpglSetPclServices(const HpglPclServices& services);
const HpglPclServices& HpglPcl();

}  // namespace kvx
