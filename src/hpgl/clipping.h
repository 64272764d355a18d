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

  bool operator==(const HpglWindow&) const = default;
};

HpglWindow HpglRectFromTwoPoints(HpglPoint a, HpglPoint b);

// None when they share no area.
std::optional<HpglWindow> IntersectClipWindow(const HpglWindow& a, const HpglWindow& b);

// The part inside, in the same direction; none when that has no length.
std::optional<HpglSegment> HpglClipSegment(HpglSegment segment, const HpglWindow& window);

// Where the segment bends when every point of it is moved to the nearest one in the window. A polygon treated so
// covers the same area of the window as before.
std::vector<HpglPoint> BendsIntoWindow(const HpglSegment& segment, const HpglWindow& window);

}  // namespace kvx
