// Rebuilds a PCL TrueType soft font as a TrueType file: a symbol font that has character code c at 0xF000 + c.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kvx {

struct RebuiltTrueType {
  // The header's pitch in 1/1000 em, 0 without a scale factor: the value for SetSizeRecordWidth.
  uint16_t width_value = 0;
};

// Both files lie in the work directory. On failure the TrueType file is not written.
std::optional<RebuiltTrueType> BuildTrueTypeFromSoftFont(std::string_view soft_font_path,
                                                         std::string_view truetype_path);

}  // namespace kvx
