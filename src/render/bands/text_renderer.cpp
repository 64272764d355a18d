/*
 * Moves a pen along a text object's entries, both to find the rows that its ink may touch and to
 * draw its glyphs. The two uses share WalkText, so the rows reported agree with the places drawn.
 * Glyphs are tested against the visible rectangle in page pixels, and those that may show go to
 * the loaded font with BlitGlyph as the way to draw them.
 */
#include "render/bands/text_renderer.h"

#include <algorithm>

#include "fonts/loaded_fonts.h"
#include "job/allowance.h"
#include "page/records.h"
#include "render/bands/device_pixels.h"
#include "render/blit/blitter.h"
#include "render/colour/page_palette.h"

namespace kvx {
namespace {

// The half is added in double, as a float above 2^23 has no room for it.
int32_t RoundPen(float pen) { return Saturate(static_cast<double>(pen) + 0.5); }

// Calls `visit` with the code and the pen's pixel of every character. Advances add up in single precision.
template <typename Visitor>
void WalkText(const CTextObject& object, Visitor visit) {
  const Resolution resolution = DeviceResolution();
  const bool sideways = IsSideways(object.direction);
  const int32_t dpi = sideways ? resolution.y : resolution.x;
  // Directions 2 and 3 run against the axis, so their advances are subtracted.
  const auto scale = static_cast<float>((object.direction < 2 ? dpi : -dpi) / double{kInternalResolution});
  const Point anchor = DotsToPixels(object.anchor, resolution);
  const int32_t baseline = RoundPen(static_cast<float>(sideways ? anchor.x : anchor.y));
  auto pen = static_cast<float>(sideways ? anchor.y : anchor.x);
  for (const TextEntry& entry : object.text.entries()) {
    if (entry.is_marker) {
      // A marker sets the pen to a place on the page, not relative to the anchor, and so drops the
      // rounding gathered so far.
      pen = static_cast<float>(DotsToPixels(entry.value, dpi));
    } else {
      visit(entry.code, sideways ? Point{baseline, RoundPen(pen)} : Point{RoundPen(pen), baseline});
      pen += static_cast<float>(entry.value) * scale;
    }
  }
}

void BlitGlyph(const GlyphBitmap& glyph, int32_t x, int32_t y, uint32_t colour) {
  BlitMonoBitmap({glyph.bits().data(), glyph.row_bytes(), glyph.rows()}, {0, 0, glyph.frame().width, glyph.rows()}, x,
                 y, colour);
}

}  // namespace

RowSpan TextRows(const CTextObject& object) {
  const FontMetrics* const metrics = LoadedFontMetrics(object.font_slot, object.font_kind);
  if (!metrics) return {};
  int32_t highest = RoundPen(static_cast<float>(DotsToPixels(object.anchor.y, DeviceResolution().y)));
  int32_t lowest = highest;
  // Upright text keeps one baseline row, so only sideways text has to be walked for its extremes.
  if (IsSideways(object.direction)) {
    WalkText(object, [&](uint16_t /*code*/, Point pen) {
      highest = std::min(highest, pen.y);
      lowest = std::max(lowest, pen.y);
    });
  }
  const int64_t reach = metrics->ink_reach;
  // The bottom is exclusive: a baseline on row 100 with a reach of 20 gives rows 80 to 121.
  return {Saturate(highest - reach), Saturate(lowest + reach + 1)};
}

void RenderTextObject(const CTextObject& object, RowSpan band) {
  const FontMetrics* const metrics = LoadedFontMetrics(object.font_slot, object.font_kind);
  const Rect visible = VisibleBlitRect();
  if (!metrics || visible.empty() || !ChargeDrawing(object.text.entries().size())) return;
  const int64_t reach = metrics->ink_reach;
  const uint32_t colour = ColourKeyToIndex(object.colour);
  const GlyphTarget target = {BlitGlyph, {Saturate(visible.right()), band.count()}, ChargeDrawing};
  WalkText(object, [&](uint16_t code, Point pen) {
    // With a reach of 20 and a visible left edge at 100, a pen at 79 is skipped and one at 80 is
    // drawn.
    if (pen.x + reach < visible.x || pen.x - reach >= visible.right()) return;
    if (pen.y + reach < visible.y || pen.y - reach >= visible.bottom()) return;
    // The row becomes relative to the band here, and BlitMonoBitmap adds the band's first row
    // again. The column stays that of the page.
    LoadedFontDrawGlyph(code, object.font_slot, object.font_kind, target, {pen.x, Saturate(int64_t{pen.y} - band.top)},
                        colour);
  });
}

}  // namespace kvx
