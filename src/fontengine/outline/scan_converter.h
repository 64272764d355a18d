// Turns the lines and curves of a glyph's paths into pixels.
#pragma once

#include <array>
#include <optional>

#include "fontengine/matrix.h"
#include "fontengine/outline/crossings.h"
#include "fontengine/outline/pen.h"
#include "runtime/budget.h"
#include "runtime/limits.h"

namespace kvx {

// The start, two control points and the end.
using Cubic = std::array<FixedPoint, 4>;

struct ScanStyle {
  std::optional<Pen> pen;  // drawn along the outline; without one, thin strokes are saved from dropping out
  int32_t span_smear = 0;
  bool snap_to_pixels = true;
};

// Points are device pixels from the pen. The bitmap may be any window on the glyph: its pixels are those of the whole.
class ScanConverter {
 public:
  ScanConverter(GlyphBitmap& bitmap, const ScanStyle& style);

  // A path without a fill rule is only drawn by the pen.
  void BeginPath(std::optional<QX1FillRule> fill_rule) { fill_rule_ = fill_rule; }
  void AddOutlineLine(FixedPoint from, FixedPoint to);
  void FlattenCubic(Cubic cubic);
  void EndPath();

  // False once the glyph has taken more work than any real one does; nothing is drawn from then on.
  bool Spend(int64_t steps) { return budget_.Spend(static_cast<uint64_t>(steps)); }
  bool exhausted() const { return budget_.left() == 0; }
  uint64_t steps() const { return limits::kGlyphScanSteps - budget_.left(); }

 private:
  template <size_t kPoints>
  void BeginPiece(std::array<FixedPoint, kPoints>& piece);
  template <size_t kPoints>
  void Subdivide(const std::array<FixedPoint, kPoints>& piece);
  void AddSmallPiece(const std::array<FixedPoint, 2>& line);
  void AddSmallPiece(const Cubic& cubic);
  void FlattenCubicSmall(const std::array<EdgePoint, 4>& cubic);
  void AddEdge(EdgePoint from, EdgePoint to);

  Rect frame_;
  bool snap_to_pixels_;
  CrossingBuffer crossings_;
  std::optional<PenTrail> trail_;
  std::optional<QX1FillRule> fill_rule_;
  Budget budget_{limits::kGlyphScanSteps};
};

}  // namespace kvx
