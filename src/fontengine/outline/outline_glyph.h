// Measures and renders the glyphs of outline sets.
#pragma once

#include <optional>

#include "fontengine/char_set.h"
#include "fontengine/metrics.h"
#include "fontengine/outline/pen.h"

namespace kvx {

struct PenChoice {
  std::optional<Pen> pen;  // drawn along the outline
  int32_t span_smear = 0;  // the cheaper way to embolden an upright glyph
  MetricBox growth;        // added to the sides of a box
};

PenChoice ChoosePen(const OutlineSetInstance& set);

// The rounded hull of a design box's corners.
MetricBox TransformBox(const Matrix& matrix, const QX1Box& box);
MetricBox WidenByPen(const MetricBox& box, const PenChoice& choice);

// Pixels by which a frame passes the glyph's box when rules may move its edges outwards.
inline constexpr int32_t kHintedFrameMargin = 3;

struct OutlineGlyph {
  Rect frame;  // device pixels from the pen
  OutlineSetInstance set;
  QX1GlyphHeader header;
  Bytes program;
  Bytes rules;
};

// Nothing for a code without a glyph and for a damaged one.
std::optional<OutlineGlyph> ReadGlyph(const OutlineSetInstance& set, uint16_t code);
// The window is the frame or a part of it.
RenderedGlyph RenderGlyph(const OutlineGlyph& glyph, const Rect& window);

}  // namespace kvx
