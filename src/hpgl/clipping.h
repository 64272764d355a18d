// Segments against an upright window.
#pragma once

#include <optional>
#include <vector>

#include "hpgl/geometry.h"

namespace kvx {

// The edges belong to it; y grows upwards.
struct HpglWindow {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool Contains(HpglPoint point) const {
    return left <= point.x && point.x <= right && bottom <= point.y && point.y <= top;
  }
  HpglPoint Nearest(HpglPoint point) const;
};

HpglWindow HpglRectFromTwoPoints(HpglPoint a, HpglPoint b);

// None when they share no area.
std::optional<HpglWindow> IntersectClipWindow(const HpglWindow& a, const HpglWindow& b);

// The part inside, in the same direction; none when that has no length.
std::optional<HpglSegment> HpglClipSegment(HpglSegment segment, const HpglWindow& window);

// The corners, after the start, of the segment with its outside parts pressed onto the window's edges. A polygon
// treated so covers the same area of the window as before.
std::vector<HpglPoint> PressIntoWindow(const HpglSegment& segment, const HpglWindow& window);

}  // namespace kvx
