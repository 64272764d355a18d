// The plane geometry of plots: points, angles, and curves as chords. The unit is the caller's; y grows upwards.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace kvx {

struct HpglPoint {
  double x = 0;
  double y = 0;

  friend bool operator==(const HpglPoint&, const HpglPoint&) = default;
  friend constexpr HpglPoint operator+(HpglPoint a, HpglPoint b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr HpglPoint operator-(HpglPoint a, HpglPoint b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr HpglPoint operator*(double factor, HpglPoint a) { return {factor * a.x, factor * a.y}; }
};

struct HpglSegment {
  HpglPoint from;
  HpglPoint to;
};

// Through `point`, without ends.
struct HpglLine {
  HpglPoint point;
  HpglPoint direction;
};

struct HpglPolar {
  double degrees = 0;  // 0 to 360, counter-clockwise from the x axis
  double length = 0;
};

inline constexpr int kDegreesPerQuarterTurn = 90;
inline constexpr double kDefaultChordDegrees = 5;

struct HpglArc {
  HpglPoint start;
  HpglPoint centre;
  double sweep_degrees = 0;  // counter-clockwise
  double chord_degrees = kDefaultChordDegrees;
  std::optional<HpglPoint> exact_end;
};

inline constexpr size_t kBezierChords = 32;

// Whether it is a pair of numbers that can be computed with.
bool IsPlottable(HpglPoint point);
double Length(HpglPoint vector);
// Whether they differ by less than `distance` in x and in y.
bool AreWithin(HpglPoint a, HpglPoint b, double distance);

HpglPoint PolarPoint(HpglPoint centre, double degrees, double radius);

// None when the points all but coincide, or the lines are all but parallel.
std::optional<HpglPolar> AngleAndLength(HpglPoint from, HpglPoint to);
std::optional<HpglLine> PerpendicularBisector(const HpglSegment& segment);
std::optional<HpglPoint> IntersectLines(const HpglLine& a, const HpglLine& b);

HpglLine LineFromSegment(const HpglSegment& segment);
// Whether the point lies between the segment's ends in x, or in y.
bool PointBetween(HpglPoint point, const HpglSegment& segment);

// None when the three lie on one line.
std::optional<HpglArc> ArcThrough(HpglPoint start, HpglPoint middle, HpglPoint end, double chord_degrees);

// The far end of each chord. An arc without radius or sweep has none.
std::vector<HpglPoint> ArcChords(const HpglArc& arc);
std::array<HpglPoint, kBezierChords> BezierChords(HpglPoint p0, HpglPoint p1, HpglPoint p2, HpglPoint p3);

}  // namespace kvx
