// Polylines with a pen and a fill, and the one that is being built. Coordinates are internal dots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/colour/colour_key.h"
#include "render/patterns/brushes.h"
#include "runtime/geometry.h"

namespace kvx {

struct PathHeader {
  int32_t pen_width = 0;
  BrushId stroke_brush = kNoBrush;
  BrushId fill_brush = kNoBrush;
  ColourKey stroke_colour = kBlack;
  ColourKey fill_colour = kBlack;
  bool fillable = false;

  bool stroked() const { return stroke_brush >= 0; }
  bool filled() const { return fillable && fill_brush >= 0; }
};

struct PathPoint {
  Point position;
  bool drawn = false;         // the segment that arrives here is stroked
  bool ends_subpath = false;  // no edge leads to the next point
};

struct DevicePath {
  PathHeader header;
  std::vector<PathPoint> points;
};

struct FinishedPath {
  DevicePath path;
  Rect box;  // around the points and the pen
};

struct Line {
  Point from;
  Point to;
  int32_t pen_width = 0;
};

// Drops a path that is still under construction.
void BeginPath(Point start, const PathHeader& header);
// False without a path under construction, or when the page has no room for the point.
bool AddPathPoint(Point position, bool drawn, bool ends_subpath);
// Makes a path of three or more points fillable and leads it back to its start.
void ClosePath(bool drawn);
// Nothing without a path under construction.
std::optional<FinishedPath> EndPath();

struct SubpathInfo {
  size_t first_index = 0;
  size_t point_count = 0;
  size_t drawn_segments = 0;
  size_t moves = 0;
  bool closed = false;
};

// Only subpaths of two or more points count.
size_t CountSubpaths(const DevicePath& path);
std::optional<SubpathInfo> GetSubpathInfo(const DevicePath& path, size_t index);

}  // namespace kvx
