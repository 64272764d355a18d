/*
 * Stores the subpolygons one after another in a single vector, with an index marking where the
 * open one starts.
 */
#include "hpgl/polygon_buffer.h"

#include "runtime/limits.h"

namespace kvx {

void HpglPolygonBuffer::Clear() {
  points_.clear();
  points_.reserve(limits::kHpglPolygonPoints);
  subpolygon_start_ = 0;
}

void HpglPolygonBuffer::Append(HpglPoint point, bool pen_down) {
  // The first point of a subpolygon has no edge leading to it, so it is not drawn even with the
  // pen down.
  if (!full()) points_.push_back({point, pen_down && points_.size() > subpolygon_start_});
}

std::optional<HpglSegment> HpglPolygonBuffer::Gap() const {
  if (points_.size() - subpolygon_start_ < 2) return std::nullopt;
  return HpglSegment{points_.back().point, points_[subpolygon_start_].point};
}

bool HpglPolygonBuffer::BridgeGap(bool pen_down) {
  if (full()) {
    // Closed subpolygons before the start index survive.
    points_.resize(subpolygon_start_);
    return false;
  }
  Append(points_[subpolygon_start_].point, pen_down);
  return true;
}

void HpglPolygonBuffer::EndSubpolygon() {
  if (!points_.empty()) points_.back().closes_subpolygon = true;
  subpolygon_start_ = points_.size();
}

bool HpglPolygonBuffer::full() const { return points_.size() == limits::kHpglPolygonPoints; }

}  // namespace kvx
