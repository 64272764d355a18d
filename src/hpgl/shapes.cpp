/*
 * Breaks arcs, curves and circles into chords and hands the end points to HpglAddPoint, starting
 * from the pen's user position. Rectangles and wedges are traced in polygon mode as closed
 * outlines, and the result tells the caller whether a polygon was made. Tracing that lowers the
 * pen puts the earlier pen state back when it is done.
 */
#include "hpgl/shapes.h"

#include <span>

#include "hpgl/brushes.h"
#include "hpgl/pen_motion.h"
#include "hpgl/polygon.h"
#include "hpgl/scaling.h"
#include "hpgl/soft_clip.h"
#include "hpgl/stroke.h"
#include "job/allowance.h"
#include "render/objects/shapes.h"

namespace kvx {
namespace {

constexpr double kFullCircleDegrees = 360;
constexpr uint64_t kWorkPerChord = 4;

// The chord angle is the one optional parameter, after the `required` ones.
std::optional<double> ChordAngle(const HpglParameters& parameters, size_t required) {
  // With three required parameters, three or four are accepted; another count makes the callers
  // draw nothing.
  if (parameters.size() != required && parameters.size() != required + 1) return std::nullopt;
  return parameters.Real(required, kDefaultChordDegrees);
}

// A dozen bytes can ask for a thousand chords.
void AddChords(std::span<const HpglPoint> ends, HpglPoint origin = {}) {
  // The whole shape is charged before its first point is added, so a refused charge leaves no
  // partial curve. A thousand chords cost 4000.
  if (!ChargeWork(ends.size() * kWorkPerChord)) return;
  for (const HpglPoint end : ends) HpglAddPoint(origin + end);
}

void HpglArcTo(const HpglArc& arc) { AddChords(ArcChords(arc)); }

template <typename Trace>
void WithPenDown(Trace trace) {
  // Saved before the pen is lowered, so that the state put back is the caller's.
  const HpglPenState before = HpglGetPenState();
  HpglPenDown();
  trace();
  HpglSetPenState(before);
}

// From the pen, along what `trace` adds, and back.
template <typename Trace>
void MakePolygon(Trace trace) {
  // Read before polygon mode begins and added again after the trace, so the outline ends exactly
  // where it started.
  const HpglPoint start = HpglUserPosition();
  WithPenDown([&] {
    HpglPolygonMode(HpglPolygonStep::kBegin);
    trace();
    HpglAddPoint(start);
    HpglPolygonMode(HpglPolygonStep::kEnd);
  });
}

}  // namespace

void HpglArcCentred(const HpglParameters& parameters, bool relative) {
  if (const auto chord = ChordAngle(parameters, 3)) {
    HpglArcTo({HpglUserPosition(), HpglAbsolutePoint(parameters.PointAt(0), relative), parameters.Real(2), *chord});
  }
}

void HpglArcThreePoint(const HpglParameters& parameters, bool relative) {
  const auto chord = ChordAngle(parameters, 4);
  if (!chord) return;
  // Both points are resolved before the pen moves, so relative ones share one origin.
  const HpglPoint middle = HpglAbsolutePoint(parameters.PointAt(0), relative);
  const HpglPoint end = HpglAbsolutePoint(parameters.PointAt(2), relative);
  if (const auto arc = ArcThrough(HpglUserPosition(), middle, end, *chord)) HpglArcTo(*arc);
}

void HpglBezier(const HpglParameters& parameters, bool relative) {
  // The curve is computed relative to this origin, which AddChords adds back. For a relative curve
  // from (100, 50) the start becomes (0, 0), and a chord end of (30, 0) is plotted at (130, 50).
  const HpglPoint origin = HpglAbsolutePoint({}, relative);
  const auto chords =
      BezierChords(HpglUserPosition() - origin, parameters.PointAt(0), parameters.PointAt(2), parameters.PointAt(4));
  AddChords(chords, origin);
}

void HpglCircle(const HpglParameters& parameters) {
  const auto chord = ChordAngle(parameters, 1);
  if (!chord) return;
  // The circle goes round the pen as it was, though closing the open subpolygon takes the pen back to its start.
  const HpglPoint centre = HpglUserPosition();
  HpglPolygonMode(HpglPolygonStep::kCloseSubpolygon);
  // Closing may have moved the pen, and this is where it has to be once the circle is done.
  const HpglPoint after_closing = HpglPenPosition();
  const HpglPoint start = centre + HpglPoint{parameters.Real(0), 0};
  HpglSkipTo(start);
  // The start is passed again as the end, since a full circle finishes where it began.
  WithPenDown([&] { HpglArcTo({start, centre, kFullCircleDegrees, *chord, start}); });
  HpglSkipTo(centre);
  // Does nothing outside polygon mode. Within it, an edge added to close the circle's subpolygon
  // is not outlined.
  HpglCloseSubpolygon(/*pen_down=*/false);
  HpglSetPenPosition(after_closing);
  HpglPenDownAgainIfDown();
}

bool HpglRectangle(const HpglParameters& parameters, bool relative) {
  if (parameters.size() < 2) return false;
  const HpglPoint start = HpglUserPosition();
  const HpglPoint corner = HpglAbsolutePoint(parameters.PointAt(0), relative);
  // Three corners suffice, as MakePolygon supplies the start at both ends. From (0, 0) to (10, 5)
  // the trace is (10, 0), (10, 5), (0, 5) and back to (0, 0).
  MakePolygon([&] {
    HpglAddPoint({corner.x, start.y});
    HpglAddPoint(corner);
    HpglAddPoint({start.x, corner.y});
  });
  return true;
}

bool HpglWedge(const HpglParameters& parameters) {
  const auto chord = ChordAngle(parameters, 3);
  if (!chord) return false;
  const HpglPoint centre = HpglUserPosition();
  const HpglPoint first = PolarPoint(centre, parameters.Real(1), parameters.Real(0));
  // The outline runs from the centre to the first arc point and along the arc; MakePolygon adds
  // the side back to the centre.
  MakePolygon([&] {
    HpglAddPoint(first);
    HpglArcTo({first, centre, parameters.Real(2), *chord});
  });
  return true;
}

void HpglAddRectObject(HpglPoint a, HpglPoint b) {
  // Lines still pending go out first, so that the rectangle follows them in drawing order.
  HpglFlushStroke();
  const Rect area = RectFromPoints(HpglPlotterToDevice(a), HpglPlotterToDevice(b));
  const BrushId brush = HpglUpdateBrushes().fill;
  AddRectObject({.anchor = {area.x, area.y}, .size = {area.width, area.height}, .brush = brush}, HpglCurrentClip());
}

}  // namespace kvx
