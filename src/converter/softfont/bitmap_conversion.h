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

enum class SfpConvertResult : uint16_t {
  kOk = 0,
  kCannotOpenSource = 1,
  kCannotWriteDestination = 2,
  // Results of a caller that sends request records of its own layout, or converts where an exception is caught.
  kBadBlockSize = 3,
  kExceptionCaught = 4,
};

// The text of a result; empty for a code that is none.
std::string_view SfpConvertResultText(uint16_t code);

// Stops at the first request that fails.
SfpConvertResult ConvertBitmapSoftFonts(std::span<const SfpConvertRequest> requests);

}  // namespace kvx
