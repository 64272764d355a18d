/*
 * Builds a map for each of the glyph's own axes from its zones and box, then sends outline points
 * through both. LoadGlyphRules chooses the pixels of first edges, AddZone derives the second edges
 * from them, and MapHintedPoint turns the two results back onto the device's axes. The orientation
 * tables in GlyphScales and MapHintedPoint must agree in order and sign.
 */
#include "fontengine/outline/hint_rules.h"

#include <algorithm>
#include <cstdlib>

#include "fontengine/font_errors.h"

namespace kvx {
namespace {

// The scales along the glyph's own axes.
FixedPoint GlyphScales(const OutlineSetInstance& set) {
  const Matrix& m = set.matrix;
  const FixedPoint by_orientation[] = {{m.a, m.d}, {m.c, -Fixed{m.b}}, {-Fixed{m.a}, -Fixed{m.d}}, {-Fixed{m.c}, m.b}};
  return by_orientation[set.device.orientation];
}

int64_t AlignYCoordinate(int32_t y, Fixed scale, const QX1OutlineSetHeader& header) {
  // The first height within half a pixel wins, so overshoots share the pixel of the flat edge. At
  // 0.02 pixel per unit a height of 720 lies at 14.4; a y of 730, at 14.6, would round to 15 alone
  // but becomes 14.
  for (const int32_t height : {int16_t{0}, header.cap_height, header.x_height, header.ascent, header.descent}) {
    if (std::abs((y - height) * scale) < kFixedHalf) return RoundFixed(height * scale);
  }
  return RoundFixed(y * scale);
}

// `place` gives the pixel of a first edge.
template <typename Place>
void AddZones(FitMap& map, ByteReader& reader, uint16_t stored_count, Place place) {
  for (int left = stored_count & 0xFF; left > 0 && reader.ok(); --left) {
    const auto zone = reader.Read<QX1HintZone>();
    map.AddZone(zone, place(zone.first_edge));
  }
}

}  // namespace

void FitMap::AddFitPoint(int32_t design, int64_t pixel) {
  // Map relies on this order for its search, and on distinct design values for a divisor that is
  // not zero.
  const auto next = std::ranges::lower_bound(points_, design, {}, &FitPoint::design);
  if (next == points_.end() || next->design != design) points_.insert(next, {design, pixel * kFixedOne});
}

void FitMap::AddZone(const QX1HintZone& zone, int64_t pixel) {
  const int32_t distance = zone.second_edge - zone.first_edge;
  const Fixed preferred = std::abs(zone.width * scale_);
  const Fixed actual = std::abs(distance * scale_);
  // The preferred width replaces the actual one when they differ by less than a pixel: 1.4 against
  // 1.6 gives 1, not 2. A zone never gets thinner than one pixel.
  const int64_t width = std::max<int64_t>(RoundFixed(std::abs(preferred - actual) < kFixedOne ? preferred : actual), 1);
  AddFitPoint(zone.first_edge, pixel);
  AddFitPoint(zone.second_edge, (distance < 0) == (scale_ < 0) ? pixel + width : pixel - width);
}

Fixed FitMap::Map(int32_t design) const {
  const auto next = std::ranges::upper_bound(points_, design, {}, &FitPoint::design);
  if (next == points_.begin()) return next->device + (design - next->design) * scale_;
  const FitPoint& previous = next[-1];
  if (next == points_.end()) return previous.device + (design - previous.design) * scale_;
  // With 100 at pixel 2 and 228 at pixel 4 the slope is 1/64 pixel per unit, so 164 maps to 4 -
  // 64/64 = 3.
  const Fixed slope = (next->device - previous.device) / (next->design - previous.design);
  return next->device + (design - next->design) * slope;
}

std::optional<GlyphFit> LoadGlyphRules(Bytes rules, const OutlineSetInstance& set, const QX1Box& glyph_box) {
  ByteReader reader(rules);
  const auto header = reader.Read<QX1RulesHeader>();
  if (!reader.ok()) return ReportFontError(FontError::kReadingRuleHeader);
  if (header.version != kQX1RulesVersion) return ReportFontError(FontError::kInvalidRuleVersion);

  const FixedPoint scale = GlyphScales(set);
  const auto place_x = [&](int32_t x) { return RoundFixed(x * scale.x); };
  const auto place_y = [&](int32_t y) { return AlignYCoordinate(y, scale.y, set.header); };
  GlyphFit fit = {FitMap(scale.x), FitMap(scale.y)};
  AddZones(fit.x, reader, header.x_zone_count, place_x);
  AddZones(fit.y, reader, header.y_zone_count, place_y);
  if (!reader.ok()) return ReportFontError(FontError::kReadingRuleData);

  // These come after the zones because the first pixel given to a coordinate stays. They also
  // guarantee both maps the point that Map needs.
  for (const int32_t x : {glyph_box.x0, glyph_box.x1}) fit.x.AddFitPoint(x, place_x(x));
  for (const int32_t y : {int16_t{0}, glyph_box.y0, glyph_box.y1}) fit.y.AddFitPoint(y, place_y(y));
  if (fit.x.size() + fit.y.size() > kQX1MaxFitPoints) return ReportFontError(FontError::kTooManyRules);
  return fit;
}

FixedPoint MapHintedPoint(const GlyphFit& fit, const OutlineSetInstance& set, QX1Point point) {
  const Fixed x = fit.x.Map(point.x);
  const Fixed y = fit.y.Map(point.y);
  // The part of y that runs along the glyph's x axis, such as a slant, bypasses the fit and is
  // added to the fitted x.
  const FixedPoint shear = TransformVector(set.matrix, 0, point.y);
  const FixedPoint by_orientation[] = {{shear.x + x, y}, {-y, shear.y + x}, {shear.x - x, -y}, {y, shear.y - x}};
  return by_orientation[set.device.orientation];
}

}  // namespace kvx
