// The sheets that a job can ask for.
#pragma once

#include <cstdint>

namespace kvx {

// Nothing is printed within 1/6 inch of the sheet's edge.
inline constexpr int32_t kUnprintableEdge = 1200;

// In 1/7200 inch, upright.
struct PageSizeInfo {
  int32_t code = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t portrait_logical_width = 0;
  int32_t landscape_logical_width = 0;
};

bool IsKnownPageSize(int32_t code);
// Letter for an unknown code.
PageSizeInfo LookupPageSize(int32_t code);
PageSizeInfo MakeCustomPageSize(int32_t code, int32_t width, int32_t height);

}  // namespace kvx
