#include "page/page_sizes.h"

#include <algorithm>
#include <array>

#include "page/units.h"

namespace kvx {
namespace {

constexpr PageSizeInfo In300DpiDots(int32_t code, int32_t width, int32_t height, int32_t portrait, int32_t landscape) {
  constexpr int32_t kDot = kPclUnitsPerInch / 300;
  return {code, width * kDot, height * kDot, portrait * kDot, landscape * kDot};
}

constexpr std::array kPageSizeTable = {
    In300DpiDots(2, 2550, 3300, 2400, 3180),    // Letter
    In300DpiDots(3, 2550, 4200, 2400, 4080),    // Legal
    In300DpiDots(6, 3300, 5100, 3150, 4980),    // Ledger
    In300DpiDots(1, 2175, 3150, 2025, 3030),    // Executive
    In300DpiDots(26, 2480, 3507, 2338, 3389),   // A4
    In300DpiDots(27, 3507, 4960, 3365, 4842),   // A3
    In300DpiDots(81, 1237, 2850, 1087, 2730),   // COM-10 envelope
    In300DpiDots(80, 1162, 2250, 1012, 2130),   // Monarch envelope
    In300DpiDots(91, 1913, 2704, 1771, 2586),   // C5 envelope
    In300DpiDots(100, 2078, 2952, 1936, 2834),  // B5 envelope
    In300DpiDots(90, 1299, 2598, 1157, 2480),   // DL envelope
};

// A sheet too narrow for its side margins goes without.
int32_t LogicalWidth(int32_t side, int32_t margins) {
  return side - margins < kPclUnitsPerInch / 2 ? side : side - margins;
}

}  // namespace

bool IsKnownPageSize(int32_t code) { return LookupPageSize(code).code == code; }

PageSizeInfo LookupPageSize(int32_t code) {
  const auto row = std::ranges::find(kPageSizeTable, code, &PageSizeInfo::code);
  return row != kPageSizeTable.end() ? *row : kPageSizeTable.front();
}

PageSizeInfo MakeCustomPageSize(int32_t code, int32_t width, int32_t height) {
  constexpr int32_t kPortraitMargins = 3600;
  constexpr int32_t kLandscapeMargins = 2880;
  return {code, width, height, LogicalWidth(width, kPortraitMargins), LogicalWidth(height, kLandscapeMargins)};
}

}  // namespace kvx
