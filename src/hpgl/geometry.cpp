/*
 * Computes the angles, crossings and curve points that plots need, working in degrees and turning
 * to radians just at the trigonometric calls. ArcThrough finds a centre where two perpendicular
 * bisectors meet and yields an arc; ArcChords walks an arc from its start in steps of angle and
 * gives the points where chords end. Cases without an answer come back as an empty optional or
 * list.
 */
#include "hpgl/geometry.h"

#include <algorithm>
#include <cmath>

#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr double kDegreesPerRadian = 57.2958;
constexpr double kFullTurn = 360;
constexpr double kHalfTurn = 180;
constexpr double kNegligible = 0.0001;

constexpr double kFinestChordDegrees = 0.5;
// The last chord may be this much longer than the others, so that no sliver is left over.
constexpr double kLastChordSlackDegrees = 0.2;

// For angles less than a turn apart.
double CounterClockwise(double from_degrees, double to_degrees) {
  // From 350 to 10 the difference is -340, and a turn more makes it 20.
  const double sweep = to_degrees - from_degrees;
  return sweep < 0 ? sweep + kFullTurn : sweep;
}

// Drops whole turns only, so the arc ends where it would have.
double BoundedSweep(double degrees) {
  // Bounds the number of chords: past the limit, 1000 would become 360 + 280 = 640, one whole turn
  // less.
  return degrees > limits::kHpglSweepDegrees ? kFullTurn + std::fmod(degrees, kFullTurn) : degrees;
}

bool IsVertical(const HpglLine& line) { return std::abs(line.direction.x) < kNegligible; }
double Slope(const HpglLine& line) { return line.direction.y / line.direction.x; }
double Intercept(const HpglLine& line) { return line.point.y - Slope(line) * line.point.x; }
HpglPoint PointAtX(const HpglLine& line, double x) { return {x, Slope(line) * x + Intercept(line)}; }

bool IsBetween(double value, double a, double b) { return std::min(a, b) <= value && value <= std::max(a, b); }

}  // namespace

// NaN and infinity fail the comparison too, so they count as not plottable.
bool IsPlottable(HpglPoint point) { return AreWithin(point, {}, limits::kHpglCoordinate); }

double Length(HpglPoint vector) { return std::sqrt(vector.x * vector.x + vector.y * vector.y); }

bool AreWithin(HpglPoint a, HpglPoint b, double distance) {
  return std::abs(a.x - b.x) < distance && std::abs(a.y - b.y) < distance;
}

HpglPoint PolarPoint(HpglPoint centre, double degrees, double radius) {
  const double reduced = std::remainder(degrees, kFullTurn);
  // With the rounded constant the sine of a half turn is not quite 0, so -180 and 180 would give
  // slightly different points. 540 reduces to -180 and is taken as 180.
  const double radians = (reduced == -kHalfTurn ? kHalfTurn : reduced) / kDegreesPerRadian;
  return centre + radius * HpglPoint{std::cos(radians), std::sin(radians)};
}

std::optional<HpglPolar> AngleAndLength(HpglPoint from, HpglPoint to) {
  if (AreWithin(from, to, kNegligible)) return std::nullopt;
  const HpglPoint delta = to - from;
  // atan2 gives -180 to 180 degrees, so straight down comes as -90 and is stored as 270.
  return HpglPolar{CounterClockwise(0, std::atan2(delta.y, delta.x) * kDegreesPerRadian), Length(delta)};
}

std::optional<HpglLine> PerpendicularBisector(const HpglSegment& segment) {
  if (AreWithin(segment.from, segment.to, kNegligible)) return std::nullopt;
  const HpglPoint along = LineFromSegment(segment).direction;
  return HpglLine{0.5 * (segment.from + segment.to), {-along.y, along.x}};
}

std::optional<HpglPoint> IntersectLines(const HpglLine& a, const HpglLine& b) {
  if (IsVertical(a) && IsVertical(b)) return std::nullopt;
  if (IsVertical(a)) return PointAtX(b, a.point.x);
  if (IsVertical(b)) return PointAtX(a, b.point.x);
  const double divergence = Slope(a) - Slope(b);
  if (std::abs(divergence) < kNegligible) return std::nullopt;
  // Where both heights agree: y = x and y = -x + 4 have a divergence of 2, so x is (4 - 0) / 2 =
  // 2.
  return PointAtX(a, (Intercept(b) - Intercept(a)) / divergence);
}

HpglLine LineFromSegment(const HpglSegment& segment) { return {segment.from, segment.to - segment.from}; }

bool PointBetween(HpglPoint point, const HpglSegment& segment) {
  return IsBetween(point.x, segment.from.x, segment.to.x) || IsBetween(point.y, segment.from.y, segment.to.y);
}

std::optional<HpglArc> ArcThrough(HpglPoint start, HpglPoint middle, HpglPoint end, double chord_degrees) {
  const auto first = PerpendicularBisector({start, middle});
  const auto second = PerpendicularBisector({middle, end});
  if (!first || !second) return std::nullopt;
  const auto centre = IntersectLines(*first, *second);
  if (!centre) return std::nullopt;

  const auto at_start = AngleAndLength(*centre, start);
  const auto at_middle = AngleAndLength(*centre, middle);
  const auto at_end = AngleAndLength(*centre, end);
  if (!at_start || !at_middle || !at_end) return std::nullopt;

  const double to_middle = CounterClockwise(at_start->degrees, at_middle->degrees);
  const double to_end = CounterClockwise(at_start->degrees, at_end->degrees);
  // The middle point decides the way round. With the start at 0, the middle at 270 and the end at
  // 180 degrees, counter-clockwise would reach the end first, so the sweep is 180 - 360 = -180.
  return HpglArc{start, *centre, to_middle <= to_end ? to_end : to_end - kFullTurn, chord_degrees, end};
}

std::vector<HpglPoint> ArcChords(const HpglArc& arc) {
  const auto start = AngleAndLength(arc.centre, arc.start);
  if (!start || arc.sweep_degrees == 0 || !std::isfinite(arc.sweep_degrees)) return {};

  const double chord =
      IsBetween(arc.chord_degrees, kFinestChordDegrees, kHalfTurn) ? arc.chord_degrees : kDefaultChordDegrees;
  const double sweep = BoundedSweep(std::abs(arc.sweep_degrees));
  const double sense = arc.sweep_degrees < 0 ? -1 : 1;

  std::vector<HpglPoint> points;
  points.reserve(static_cast<size_t>(sweep / chord) + 1);
  double angle = start->degrees;
  double done = 0;
  // With chords of 5 degrees, a sweep of 12 gives 5, 5 and 2, but 10.1 gives 5 and 5.1, since the
  // rest is below 5.2.
  for (; sweep - done >= chord + kLastChordSlackDegrees; done += chord) {
    angle += sense * chord;
    points.push_back(PolarPoint(arc.centre, angle, start->length));
  }
  // A known end point is used as it is, so rounding along the way leaves no gap there.
  points.push_back(arc.exact_end.value_or(PolarPoint(arc.centre, angle + sense * (sweep - done), start->length)));
  return points;
}

std::array<HpglPoint, kBezierChords> BezierChords(HpglPoint p0, HpglPoint p1, HpglPoint p2, HpglPoint p3) {
  const HpglPoint linear = p1 - p0;
  const HpglPoint quadratic = p2 - 2 * p1 + p0;
  const HpglPoint cubic = p3 - 3 * p2 + 3 * p1 - p0;

  std::array<HpglPoint, kBezierChords> points;
  for (size_t i = 1; i < kBezierChords; ++i) {
    // i = 16 gives t = 0.5, stored at index 15; the last place is left for p3 itself.
    const double t = static_cast<double>(i) / kBezierChords;
    points[i - 1] = p0 + 3 * t * linear + 3 * t * t * quadratic + t * t * t * cubic;
  }
  points.back() = p3;
  return points;
}

}  // namespace kvx
