// Converts PCL bitmap soft-font files to QX1 files.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kvx {

struct SfpConvertRequest {
  std::string_view source;
  std::string_view destination;
  std::string_view face_name;
  uint16_t typeface = 0;
};

enum class SfpConvertResult { kOk = 0, kCannotOpenSource = 1, kCannotWriteDestination = 2 };

// Stops at the first request that fails.
SfpConvertResult ConvertBitmapSoftFonts(std::span<const SfpConvertRequest> requests);

}  // namespace kvx
