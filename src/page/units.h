// The two units in which a page is laid out. PCL keeps lengths in 1/7200 inch; objects are placed in internal dots.
#pragma once

#include <cstdint>

namespace kvx {

inline constexpr int32_t kPclUnitsPerInch = 7200;
inline constexpr int32_t kPclUnitsPerDecipoint = 10;
inline constexpr int32_t kInternalResolution = 1800;
inline constexpr int32_t kPclUnitsPerInternalDot = kPclUnitsPerInch / kInternalResolution;

constexpr int32_t PclGetInternalResolution() { return kInternalResolution; }

// Truncates toward zero.
constexpr int32_t ToInternalDots(int32_t pcl_units) { return pcl_units / kPclUnitsPerInternalDot; }

}  // namespace kvx
