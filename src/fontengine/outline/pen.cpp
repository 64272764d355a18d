/*
 * Builds pens from smear codes and stamps them along lines. DrawLinePixels visits each pixel of a
 * line, and TrailPen holds back the latest one until it knows whether the stamp is needed.
 */
#include "fontengine/outline/pen.h"

#include <algorithm>
#include <cstdlib>

namespace kvx {

Pen GetPen(int smear_code, bool sideways) {
  const int32_t dots = smear_code % kFirstBarPen + 1;
  if (smear_code < kFirstBarPen) return {{dots, dots}, {dots / 2, dots / 2}, (dots - 1) / 3};
  return sideways ? Pen{{1, dots}, {0, std::min(dots / 2, 3)}} : Pen{{dots, 1}, {0, 0}};
}

void PenTrail::StampPenAtPoint(Point point) {
  stamped_ = pending_ = point;
  const int64_t left = int64_t{point.x} - pen_.origin.x - bitmap_.frame().x;
  const int64_t bottom = int64_t{point.y} + pen_.origin.y - bitmap_.frame().y;
  for (int32_t row = 0; row < pen_.size.height; ++row) {
    // A pen of 8 dots has corner 2, so its rows from either end inwards hold 4, 6 and then 8 dots.
    const int32_t inset = std::max(pen_.corner - std::min(row, pen_.size.height - 1 - row), 0);
    bitmap_.InkSpan(bottom - row, left + inset, left + pen_.size.width - inset);
  }
}

void PenTrail::TrailPen(Point point) {
  // After a stamp at 0,0 the pixel 1,0 waits; when 1,1 follows, still a neighbour of the stamp,
  // 1,0 is dropped and the step is cut.
  if (std::abs(point.x - stamped_.x) > 1 || std::abs(point.y - stamped_.y) > 1) StampPenAtPoint(pending_);
  pending_ = point;
}

void PenTrail::DrawLinePixels(Point from, Point to) {
  const Size extent = {std::abs(to.x - from.x), std::abs(to.y - from.y)};
  const Point step = {to.x < from.x ? -1 : 1, to.y < from.y ? -1 : 1};
  int32_t error = extent.width - extent.height;
  for (Point point = from;;) {
    TrailPen(point);
    if (point == to) return;
    const int32_t doubled = 2 * error;
    if (doubled > -extent.height) {
      error -= extent.height;
      point.x += step.x;
    }
    if (doubled < extent.width) {
      error += extent.width;
      point.y += step.y;
    }
  }
}

}  // namespace kvx
