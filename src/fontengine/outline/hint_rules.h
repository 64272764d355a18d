// Fits the stems and bars of a glyph to whole pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "fontengine/char_set.h"
#include "fontengine/matrix.h"
#include "formats/qx1_outline.h"

namespace kvx {

// A piecewise linear map of one axis from design units to device pixels. Beyond its points it has the plain scale.
class FitMap {
 public:
  explicit FitMap(Fixed scale) : scale_(scale) {}

  size_t size() const { return points_.size(); }
  // A design coordinate keeps the first pixel it is given.
  void AddFitPoint(int32_t design, int64_t pixel);
  // The zone's first edge goes to `pixel`.
  void AddZone(const QX1HintZone& zone, int64_t pixel);
  // Needs at least one point.
  Fixed Map(int32_t design) const;

 private:
  struct FitPoint {
    int32_t design = 0;
    Fixed device = 0;
  };

  Fixed scale_;
  std::vector<FitPoint> points_;  // ascending
};

struct GlyphFit {
  FitMap x;
  FitMap y;
};

// Nothing for damaged rules or too many; the glyph is then drawn without them.
std::optional<GlyphFit> LoadGlyphRules(Bytes rules, const OutlineSetInstance& set, const QX1Box& glyph_box);

FixedPoint MapHintedPoint(const GlyphFit& fit, const OutlineSetInstance& set, QX1Point point);

}  // namespace kvx
