// The points of a polygon, in user units, from PM 0 until the next one.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "hpgl/geometry.h"

namespace kvx {

struct HpglPolygonPoint {
  HpglPoint point;
  bool drawn = false;  // whether the edge that leads here is outlined
  bool closes_subpolygon = false;
};

class HpglPolygonBuffer {
 public:
  // Also makes room for the largest polygon, which is kept for the next.
  void Clear();
  // Dropped when the buffer is full.
  void Append(HpglPoint point, bool pen_down);

  // From the last point of the open subpolygon to its first; none when it has fewer than two.
  std::optional<HpglSegment> Gap() const;
  // Leads back to the first point. Without room for that, the subpolygon is dropped and the result is false.
  bool BridgeGap(bool pen_down);
  void EndSubpolygon();

  std::span<const HpglPolygonPoint> points() const { return points_; }

 private:
  bool full() const;

  std::vector<HpglPolygonPoint> points_;
  size_t subpolygon_start_ = 0;
};

}  // namespace kvx
