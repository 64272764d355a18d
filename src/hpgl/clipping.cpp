/*
 * Cuts segments to an upright window by taking its four edges in turn, so that an edge works on
 * what the one before it left. HpglClipSegment shortens the segment, while BendsIntoWindow keeps
 * the whole path and moves its crossings into the window.
 */
#include "hpgl/clipping.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvx {
namespace {

// A line that the job draws along an edge may have been pushed this far outside by rounding.
constexpr double kEdgeSlack = 1e-6;

struct Edge {
  // Picks x or y, so one formula serves all four sides: with the right edge at 10, x = 12 gives 1
  // * (12 - 10) = 2 and is excluded.
  double HpglPoint::*across;
  double position;
  double outwards;  // 1 or -1

  bool Excludes(HpglPoint point) const { return outwards * (point.*across - position) > kEdgeSlack; }

  // For a segment with just one end excluded. It is measured from the nearer end, which may be nearer by far.
  HpglPoint Crossing(HpglPoint a, HpglPoint b) const {
    if (std::abs(b.*across - position) < std::abs(a.*across - position)) std::swap(a, b);
    // The end that is kept may itself lie outside by less than the slack, which would make the
    // fraction negative; 0 then leaves the point at that end.
    HpglPoint point = a + std::max((position - a.*across) / (b.*across - a.*across), 0.0) * (b - a);
    point.*across = position;
    return point;
  }
};

std::array<Edge, 4> EdgesOf(const HpglWindow& window) {
  return {{{&HpglPoint::x, window.left, -1},
           {&HpglPoint::y, window.top, 1},
           {&HpglPoint::x, window.right, 1},
           {&HpglPoint::y, window.bottom, -1}}};
}

}  // namespace

HpglPoint HpglWindow::Nearest(HpglPoint point) const {
  return {std::clamp(point.x, left, right), std::clamp(point.y, bottom, top)};
}

HpglWindow HpglRectFromTwoPoints(HpglPoint a, HpglPoint b) {
  return {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

std::optional<HpglWindow> IntersectClipWindow(const HpglWindow& a, const HpglWindow& b) {
  const HpglWindow shared{std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
                          std::max(a.bottom, b.bottom)};
  if (shared.left < shared.right && shared.bottom < shared.top) return shared;
  return std::nullopt;
}

std::optional<HpglSegment> HpglClipSegment(HpglSegment segment, const HpglWindow& window) {
  for (const Edge& edge : EdgesOf(window)) {
    const bool cut_start = edge.Excludes(segment.from);
    const bool cut_end = edge.Excludes(segment.to);
    if (cut_start && cut_end) return std::nullopt;
    if (cut_start || cut_end) (cut_start ? segment.from : segment.to) = edge.Crossing(segment.from, segment.to);
  }
  if (segment.from == segment.to) return std::nullopt;
  return segment;
}

std::vector<HpglPoint> BendsIntoWindow(const HpglSegment& segment, const HpglWindow& window) {
  std::vector<HpglPoint> corners{segment.from, segment.to};
  for (const Edge& edge : EdgesOf(window)) {
    // A straight path crosses an edge's line at most once, so one insertion is enough.
    const auto before = std::ranges::adjacent_find(
        corners, [&](HpglPoint a, HpglPoint b) { return edge.Excludes(a) != edge.Excludes(b); });
    if (before != corners.end()) corners.insert(before + 1, edge.Crossing(before[0], before[1]));
  }
  corners.pop_back();
  corners.erase(corners.begin());
  // In a window from 0 to 10, the path from (-5, 8) to (5, 18) meets the edges' lines at (-3, 10)
  // and (0, 13), and both become the corner (0, 10).
  for (HpglPoint& corner : corners) corner = window.Nearest(corner);
  return corners;
}

}  // namespace kvx
