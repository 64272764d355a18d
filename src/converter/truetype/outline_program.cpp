#include "converter/truetype/outline_program.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "converter/truetype/numbers.h"
#include "formats/qx1_outline.h"
#include "runtime/geometry.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// Curves are worked out in 64ths of a font unit, where midpoints are whole numbers.
constexpr int32_t kSubunits = 64;

Point InSubunits(TtfPoint point) { return {point.x * kSubunits, point.y * kSubunits}; }
Point Midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// From subunits to design units along one axis, truncating towards zero.
struct AxisScale {
  int32_t em;  // in design units; negative for y, which grows downwards in a QX1 file
  int32_t units_per_em;

  int16_t operator()(double subunits) const {
    return ToCoordinate(static_cast<int64_t>(subunits * em / units_per_em / kSubunits));
  }
};

// The two control points and the end of the cubic that equals the quadratic q0, q1, q2, along one axis. The bytes of
// a converted font depend on exactly these operations: their rounding can cost a control point one design unit.
std::array<int16_t, 3> RaiseDegree(int32_t q0, int32_t q1, int32_t q2, AxisScale scale) {
  const double a = q0 - 2 * q1 + q2;  // the curve is a t^2 + b t + q0
  const double b = 2 * (q1 - q0);
  return {scale(q0 + b / 3), scale(q0 + 2 * b / 3 + a / 3), scale(q2)};
}

class OutlineConverter {
 public:
  // `points` are those of all the glyph's contours.
  OutlineConverter(std::span<const TtfPoint> points, uint16_t units_per_em, uint16_t em_width)
      : x_scale_{em_width, units_per_em}, y_scale_{-kQX1UnitsPerEm, units_per_em}, box_(BoxOf(points)) {}

  // Walks once round the contour from its first on-curve point, a span from one such point to the next at a time.
  void ConvertContour(std::span<const TtfPoint> points) {
    contour_ = points;
    pen_up_ = true;
    const size_t count = points.size();
    if (count == 1) return EmitDot(Scaled(At(0)));
    const size_t first = std::ranges::find(points, true, &TtfPoint::on_curve) - points.begin();
    if (first == count) {
      const Point start = Midpoint(At(count - 1), At(0));
      ConvertOffCurveRun(start, 0, count, start);
      return;
    }
    size_t from = first;
    for (size_t to = first + 1; to <= first + count; ++to) {
      if (to == first + count || points[Wrapped(to)].on_curve) ConvertSpan(std::exchange(from, to), to);
    }
  }

  QX1OutlineGlyph Glyph() const {
    return {.box = box_, .program = ByteVector(program_.begin(), program_.begin() + length_)};
  }

 private:
  QX1Box BoxOf(std::span<const TtfPoint> points) const {
    const auto x = std::ranges::minmax(points, {}, &TtfPoint::x);
    const auto y = std::ranges::minmax(points, {}, &TtfPoint::y);
    return {x_scale_(x.min.x * kSubunits), y_scale_(y.max.y * kSubunits), x_scale_(x.max.x * kSubunits),
            y_scale_(y.min.y * kSubunits)};
  }

  // At a large size the engine refuses a glyph with a curve point even one unit outside its box.
  Point InBox(int16_t x, int16_t y) const { return {std::clamp(x, box_.x0, box_.x1), std::clamp(y, box_.y0, box_.y1)}; }

  size_t Wrapped(size_t index) const { return index < contour_.size() ? index : index - contour_.size(); }
  Point At(size_t index) const { return InSubunits(contour_[Wrapped(index)]); }
  Point Scaled(Point point) const { return {x_scale_(point.x), y_scale_(point.y)}; }

  void ConvertSpan(size_t from, size_t to) {
    const size_t control_points = to - from - 1;
    if (control_points == 0) {
      EmitLineBetweenPoints(Scaled(At(from)), Scaled(At(to)));
    } else if (control_points == 1) {
      EmitQuadraticSpan(Scaled(At(from)), Scaled(At(from + 1)), Scaled(At(to)));
    } else {
      ConvertOffCurveRun(At(from), from + 1, to, At(to));
    }
  }

  // A lone quadratic is raised in design units, after scaling.
  void EmitQuadraticSpan(Point start, Point control, Point end) {
    EmitCubicThroughPoints(start, {(start.x + 2 * control.x) / 3, (start.y + 2 * control.y) / 3},
                           {(2 * control.x + end.x) / 3, (2 * control.y + end.y) / 3}, end);
  }

  // One quadratic for each control point in [first, last); they meet midway between neighbours.
  void ConvertOffCurveRun(Point start, size_t first, size_t last, Point end) {
    for (size_t i = first; i < last; ++i) {
      const Point control = At(i);
      const Point next = i + 1 < last ? Midpoint(control, At(i + 1)) : end;
      const auto x = RaiseDegree(start.x, control.x, next.x, x_scale_);
      const auto y = RaiseDegree(start.y, control.y, next.y, y_scale_);
      EmitCubicThroughPoints(Scaled(start), InBox(x[0], y[0]), InBox(x[1], y[1]), {x[2], y[2]});
      start = next;
    }
  }

  // A contour of one point is a dot: it has ink at the size where that point covers a pixel.
  void EmitDot(Point point) {
    Emit(OutlineOp::kMoveTo, {point});
    Emit(OutlineOp::kLineTo, {point});
  }

  // Each segment joins on where the last one ended, unless it starts a contour.
  void EmitLineBetweenPoints(Point start, Point end) {
    if (pen_up_) {
      Emit(OutlineOp::kMoveTo, {start});
    } else if (current_ != start) {
      Emit(OutlineOp::kLineTo, {start});
    }
    Emit(OutlineOp::kLineTo, {end});
  }

  void EmitCubicThroughPoints(Point start, Point control1, Point control2, Point end) {
    if (pen_up_ || current_ != start) Emit(OutlineOp::kMoveTo, {start});
    Emit(OutlineOp::kCurveTo, {control1, control2, end});
  }

  void Emit(OutlineOp op, std::initializer_list<Point> points) {
    const size_t new_length = length_ + sizeof op + points.size() * sizeof(QX1Point);
    if (new_length > program_.size()) FailConversion(ConverterMessage::kTooMuchOutlineData);
    program_[length_++] = static_cast<uint8_t>(op);
    for (const Point& point : points) {
      const QX1Point operand{static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)};
      std::memcpy(&program_[length_], &operand, sizeof operand);
      length_ += sizeof operand;
    }
    current_ = *std::prev(points.end());
    pen_up_ = false;
  }

  AxisScale x_scale_;
  AxisScale y_scale_;
  QX1Box box_;
  std::span<const TtfPoint> contour_;
  bool pen_up_ = true;  // until the contour's first segment
  Point current_;       // where the last segment ended
  std::array<uint8_t, limits::kOutlineProgramBytes> program_;
  size_t length_ = 0;
};

}  // namespace

QX1OutlineGlyph ConvertOutline(const TtfOutline& outline, uint16_t units_per_em, uint16_t em_width) {
  if (outline.points.empty()) return {};
  OutlineConverter converter(outline.points, units_per_em, em_width);
  size_t start = 0;
  for (const size_t end : outline.contour_ends) {
    if (end > start) converter.ConvertContour(std::span(outline.points).subspan(start, end - start));
    start = end;
  }
  return converter.Glyph();
}

QX1OutlineGlyph ConvertGlyph(const TrueTypeFont& font, uint16_t glyph, uint16_t em_width) {
  const uint16_t units_per_em = font.head().units_per_em;
  QX1OutlineGlyph converted = ConvertOutline(font.Outline(glyph), units_per_em, em_width);
  converted.width = ToCoordinate<uint16_t>(int64_t{font.Advance(glyph)} * em_width / units_per_em);
  return converted;
}

}  // namespace kvx
