// Rebuilds a PCL TrueType soft font as a TrueType file: a symbol font that has character code c at 0xF000 + c.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/softfont_header.h"

namespace kvx {

struct RebuiltTrueType {
  // The header's pitch in 1/1000 em, 0 without a scale factor: the value for SetSizeRecordWidth.
  uint16_t width_value = 0;
};

// Both files lie in the work directory. On failure the TrueType file is not written.
std::optional<RebuiltTrueType> BuildTrueTypeFromSoftFont(std::string_view soft_font_path,
                                                         std::string_view truetype_path);

// The widths in 1/1000 em that a font's characters will have in the QX1 file; the header alone settles them.
class ConvertedGlyphWidths {
 public:
  explicit ConvertedGlyphWidths(const CPclFontDesc& header);

  uint16_t glyph_count() const { return glyph_count_; }
  uint16_t Of(uint16_t glyph_id) const;

 private:
  uint16_t glyph_count_ = 0;
  std::vector<uint16_t> widths_;  // the last stands for all later glyphs
};

}  // namespace kvx
