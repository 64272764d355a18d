#include "fontengine/glyph_bitmap.h"

#include <algorithm>

namespace kvx {

GlyphBitmap::GlyphBitmap(const Rect& frame)
    : frame_{frame.x, frame.y, RoundUp(frame.width, 8), frame.height}, bits_(Offset(rows()) + kSlackBytes, kPaper) {}

void GlyphBitmap::InkSpan(int64_t row, int64_t begin, int64_t end) {
  begin = std::max<int64_t>(begin, 0);
  end = std::min<int64_t>(end, frame_.width);
  if (row < 0 || row >= rows() || begin >= end) return;

  uint8_t* const bytes = Row(static_cast<int32_t>(row)).data();
  uint8_t* const first = bytes + begin / 8;
  uint8_t* const last = bytes + (end - 1) / 8;
  const auto before_begin = static_cast<uint8_t>(0xFF00 >> (begin % 8));
  const auto after_end = static_cast<uint8_t>(0x7F >> ((end - 1) % 8));
  if (first == last) {
    *first &= before_begin | after_end;
    return;
  }
  *first &= before_begin;
  std::fill(first + 1, last, uint8_t{0});
  *last &= after_end;
}

}  // namespace kvx
