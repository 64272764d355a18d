/*
 * Builds one path at a time in `under_construction`, and lists the subpaths of any path. BeginPath
 * starts it with one point, AddPathPoint and ClosePath extend it, and EndPath moves it out
 * together with its box. The subpath queries keep nothing between calls: each walks all the points
 * again.
 */
#include "render/paths/device_path.h"

#include <algorithm>
#include <utility>

#include "job/allowance.h"

namespace kvx {
namespace {

// A point, and its share of the room that a growing path keeps spare.
constexpr size_t kBytesPerPoint = 18;
constexpr size_t kUsualPoints = 5;
// A long path is given ample room at once: room that is never written costs nothing, whereas each doubling would copy
// the path to memory that the system has yet to supply.
constexpr size_t kLongPathPoints = 1 << 12;
constexpr size_t kAmplePoints = 1 << 18;

std::optional<DevicePath> under_construction;

// Needs at least one point, which BeginPath provides. An odd pen puts its spare dot at the right
// and bottom: with a pen of 5, points from 10 to 30 give a box from 8 to 33.
Rect PathBox(const DevicePath& path) {
  Point low = path.points.front().position;
  Point high = low;
  for (const PathPoint& point : path.points) {
    low = {std::min(low.x, point.position.x), std::min(low.y, point.position.y)};
    high = {std::max(high.x, point.position.x), std::max(high.y, point.position.y)};
  }
  const int64_t pen = path.header.pen_width;
  return {Saturate(low.x - pen / 2), Saturate(low.y - pen / 2), Saturate(pen + high.x - low.x),
          Saturate(pen + high.y - low.y)};
}

std::vector<SubpathInfo> ListSubpaths(const std::vector<PathPoint>& points) {
  std::vector<SubpathInfo> subpaths;
  SubpathInfo current;
  for (size_t i = 0; i < points.size(); ++i) {
    // A segment belongs to the point where it arrives, so a subpath's first point counts as
    // neither. Points A, B, C, A, all drawn, give 4 points, 3 drawn segments and no moves.
    if (current.point_count++ > 0) ++(points[i].drawn ? current.drawn_segments : current.moves);
    if (!points[i].ends_subpath && i + 1 < points.size()) continue;
    current.closed = points[current.first_index].position == points[i].position;
    if (current.point_count >= 2) subpaths.push_back(current);
    current = {.first_index = i + 1};
  }
  return subpaths;
}

}  // namespace

void BeginPath(Point start, const PathHeader& header) {
  DevicePath path = {header};
  path.points.reserve(kUsualPoints);
  path.points.push_back({start});
  under_construction = std::move(path);
}

bool AddPathPoint(Point position, bool drawn, bool ends_subpath) {
  if (!under_construction || !ChargePageMemory(kBytesPerPoint)) return false;
  std::vector<PathPoint>& points = under_construction->points;
  // Equality makes this happen once, as the 4097th point arrives.
  if (points.size() == kLongPathPoints) points.reserve(kAmplePoints);
  points.push_back({position, drawn, ends_subpath});
  return true;
}

void ClosePath(bool drawn) {
  if (!under_construction || under_construction->points.size() < 3) return;
  under_construction->header.fillable = true;
  std::vector<PathPoint>& points = under_construction->points;
  // A path already back at its start gets no second closing point; the start takes over the flag
  // of the segment that arrived there.
  if (points.back().position == points.front().position) {
    points.front().drawn = points.back().drawn;
  } else if (AddPathPoint(points.front().position, drawn, false) && drawn) {
    points.front().drawn = true;
  }
}

std::optional<FinishedPath> EndPath() {
  if (!under_construction) return std::nullopt;
  // Gives back unused ample room: 5000 points in room for 262144 are fewer than a quarter, so the
  // storage shrinks.
  if (auto& points = under_construction->points; points.size() < points.capacity() / 4) points.shrink_to_fit();
  const Rect box = PathBox(*under_construction);
  return FinishedPath{*std::exchange(under_construction, std::nullopt), box};
}

size_t CountSubpaths(const DevicePath& path) { return ListSubpaths(path.points).size(); }

std::optional<SubpathInfo> GetSubpathInfo(const DevicePath& path, size_t index) {
  const std::vector<SubpathInfo> subpaths = ListSubpaths(path.points);
  if (index >= subpaths.size()) return std::nullopt;
  return subpaths[index];
}

}  // namespace kvx
