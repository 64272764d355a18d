/*
 * Gathers points while polygon mode is on and builds one path object from them at the first fill
 * or edge that can be painted. Later fills and edges find that path again and just set its brushes
 * and colours. The path pointer is borrowed from the page, so it has to be forgotten before the
 * page goes. Pending strokes are flushed before a polygon begins and before it is emitted.
 */
#include "hpgl/polygon.h"

#include <utility>

#include "hpgl/brushes.h"
#include "hpgl/pcl_services.h"
#include "hpgl/polygon_buffer.h"
#include "hpgl/scaling.h"
#include "hpgl/soft_clip.h"
#include "hpgl/stroke.h"
#include "render/colour/colour.h"
#include "render/colour/page_colours.h"
#include "render/objects/shapes.h"

namespace kvx {
namespace {

constexpr double kClosingDistance = 0.5;

struct Polygon {
  HpglPolygonBuffer buffer;
  bool in_polygon_mode = false;
  bool emitted = false;
  DevicePath* path = nullptr;  // what was emitted, for as long as the page that owns it lasts
};

Polygon polygon;

// Half a user unit alone will not do: it may be half the page.
bool IsClosed(const HpglSegment& gap) {
  return AreWithin(gap.from, gap.to, kClosingDistance) &&
         AreWithin(HpglUserToPlotter(gap.from), HpglUserToPlotter(gap.to), kClosingDistance);
}

// An edge that leaves the reach of device coordinates is bent along its border, far off the page.
void AddEdge(const HpglSegment& edge, const HpglPolygonPoint& end, const HpglWindow& reach) {
  // The bends inherit whether the edge is drawn, but the final point alone may close the subpath.
  if (!reach.Contains(edge.from) || !reach.Contains(edge.to)) {
    for (const HpglPoint bend : BendsIntoWindow(edge, reach)) AddPathPoint(HpglPlotterToDevice(bend), end.drawn, false);
  }
  AddPathPoint(HpglPlotterToDevice(reach.Nearest(edge.to)), end.drawn, end.closes_subpolygon);
}

// Needs at least one point, which HpglEmitPolygon makes sure of.
void BuildPath(std::span<const HpglPolygonPoint> points, int32_t pen_width) {
  // The first point of a path cannot end a subpath, so a lone one would be joined to the next.
  if (points.size() > 1 && points.front().closes_subpolygon) points = points.subspan(1);
  const HpglWindow reach = HpglCurrentPlotArea().Reach();
  HpglPoint from = HpglUserToPlotter(points.front().point);
  BeginPath(HpglPlotterToDevice(reach.Nearest(from)), {.pen_width = pen_width, .fillable = true});
  for (const HpglPolygonPoint& point : points.subspan(1)) {
    const HpglPoint to = HpglUserToPlotter(point.point);
    AddEdge({from, to}, point, reach);
    // Kept as it was before being limited to the reach, so that the next edge is bent from its
    // true start.
    from = to;
  }
}

ColourKey PolygonColour(const HpglBrushes& brushes) {
  return brushes.raster_fill_colour ? RegisterRgbColour(*brushes.raster_fill_colour) : CurrentColourKey();
}

// Null when there is nothing to paint.
DevicePath* HpglEmitPolygon(const HpglBrushes& brushes) {
  const auto points = polygon.buffer.points();
  // Returning here without emitting leaves the flag clear, so a later call can try again. Once
  // emitted, the stored path is returned, which may be null.
  if (polygon.emitted || points.empty() || HpglCurrentPlotArea().frame().empty()) return polygon.path;
  HpglFlushStroke();
  HpglPcl().mark_page();
  BuildPath(points, brushes.pen_width);
  if (auto finished = EndPath()) {
    polygon.path = AddPathObject(std::move(*finished), brushes.fill, PolygonColour(brushes), HpglCurrentClip());
  }
  // Set even when no path came out, so that the same points are not built again.
  polygon.emitted = true;
  return polygon.path;
}

}  // namespace

void HpglClearPolygonState() { polygon = {}; }

// The emitted flag stays set, so a fill or edge that follows for the same polygon paints nothing
// instead of adding it to the next page.
void HpglForgetPolygonPath() { polygon.path = nullptr; }

bool HpglInPolygonMode() { return polygon.in_polygon_mode; }

void HpglBeginPolygon(HpglPoint start) {
  HpglFlushStroke();
  // Moving the buffer across keeps its storage, while the emitted flag and the path go back to
  // their defaults.
  polygon = {.buffer = std::move(polygon.buffer), .in_polygon_mode = true};
  polygon.buffer.Clear();
  HpglAppendPolygonPoint(start, false);
}

// A point that is not plottable is left out, and the next edge then starts from the last point
// that was kept.
void HpglAppendPolygonPoint(HpglPoint point, bool pen_down) {
  if (IsPlottable(point)) polygon.buffer.Append(point, pen_down);
}

std::optional<HpglPoint> HpglCloseSubpolygon(bool pen_down) {
  if (!polygon.in_polygon_mode) return std::nullopt;
  const auto gap = polygon.buffer.Gap();
  // The gap is a copy taken beforehand, because EndSubpolygon moves the start on and BridgeGap may
  // drop the points.
  const bool bridged = gap && !IsClosed(*gap) && polygon.buffer.BridgeGap(pen_down);
  polygon.buffer.EndSubpolygon();
  return bridged ? std::optional(gap->to) : std::nullopt;
}

// The points stay in the buffer, so the polygon can still be edged and filled repeatedly.
void HpglEndPolygon() { polygon.in_polygon_mode = false; }

void HpglEdgePolygon() {
  const HpglBrushes& brushes = HpglUpdateBrushes();
  if (DevicePath* path = polygon.in_polygon_mode ? nullptr : HpglEmitPolygon(brushes)) {
    // The path may have been built by an earlier fill with another pen width, so the width is
    // written again.
    path->header.pen_width = brushes.pen_width;
    path->header.stroke_brush = brushes.pen;
    path->header.stroke_colour = PolygonColour(brushes);
    SetBrushUsed(brushes.pen);
  }
}

void HpglFillPolygon() {
  const HpglBrushes& brushes = HpglUpdateBrushes();
  if (DevicePath* path = HpglEmitPolygon(brushes)) {
    path->header.fill_brush = brushes.fill;
    path->header.fill_colour = PolygonColour(brushes);
    SetBrushUsed(brushes.fill);
  }
}

}  // namespace kvx
