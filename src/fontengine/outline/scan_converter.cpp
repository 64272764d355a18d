#include "fontengine/outline/scan_converter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kvx {
namespace {

// Pieces are halved in 16.16 until they are smaller than this, and go on in 1/256 pixel.
constexpr Fixed kSmallLine = 126 * kFixedOne;
constexpr Fixed kSmallCubic = 64 * kFixedOne;
// Pixels beyond which a crossing cannot show, whatever rounding, dropout control and smear add.
constexpr int64_t kCullMargin = 12;

constexpr EdgePoint ToEdgePoint(FixedPoint point) { return {(point.x + 128) >> 8, (point.y + 128) >> 8}; }

// Held far enough from the limits of 32 bits that two can be subtracted.
constexpr Point ToPixel(EdgePoint point) {
  constexpr int64_t kFar = 1 << 28;
  const auto pixel = [&](int64_t value) { return static_cast<int32_t>(std::clamp((value + 128) >> 8, -kFar, kFar)); };
  return {pixel(point.x), pixel(point.y)};
}

template <typename P>
std::pair<std::array<P, 2>, std::array<P, 2>> Halve(const std::array<P, 2>& p) {
  const P middle = {(p[0].x + p[1].x + 1) >> 1, (p[0].y + p[1].y + 1) >> 1};
  return {{p[0], middle}, {middle, p[1]}};
}

// De Casteljau's construction, each point rounded once.
template <typename P>
std::pair<std::array<P, 4>, std::array<P, 4>> Halve(const std::array<P, 4>& p) {
  const auto blend = [&](int w0, int w1, int w2, int w3) {
    return P{(w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x + 4) >> 3,
             (w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y + 4) >> 3};
  };
  const P middle = blend(1, 3, 3, 1);
  return {{p[0], blend(4, 4, 0, 0), blend(2, 4, 2, 0), middle}, {middle, blend(0, 2, 4, 2), blend(0, 0, 4, 4), p[3]}};
}

bool CannotShow(FixedPoint min, FixedPoint max, const Rect& frame) {
  return RoundFixed(max.x) < frame.x - kCullMargin || RoundFixed(min.x) > frame.right() + kCullMargin ||
         RoundFixed(max.y) < frame.y - kCullMargin || RoundFixed(min.y) > frame.bottom() + kCullMargin;
}

}  // namespace

// With a pen, a span includes its end pixel.
ScanConverter::ScanConverter(GlyphBitmap& bitmap, const ScanStyle& style)
    : frame_(bitmap.frame()),
      snap_to_pixels_(style.snap_to_pixels),
      crossings_(bitmap, {.smear = style.pen ? 1 : style.span_smear, .dropout_control = !style.pen}) {
  if (style.pen) trail_.emplace(*style.pen, bitmap);
}

void ScanConverter::AddOutlineLine(FixedPoint from, FixedPoint to) {
  std::array line = {from, to};
  BeginPiece(line);
  Subdivide(line);
}

void ScanConverter::FlattenCubic(Cubic cubic) {
  BeginPiece(cubic);
  Subdivide(cubic);
}

void ScanConverter::EndPath() {
  if (fill_rule_ && !exhausted()) Spend(crossings_.FillSpans(*fill_rule_));
}

template <size_t kPoints>
void ScanConverter::BeginPiece(std::array<FixedPoint, kPoints>& piece) {
  if (snap_to_pixels_) {
    for (FixedPoint& point : piece) point = {RoundFixed(point.x) * kFixedOne, RoundFixed(point.y) * kFixedOne};
  }
  if (trail_) trail_->StampPenAtPoint(ToPixel(ToEdgePoint(piece.front())));
}

template <size_t kPoints>
void ScanConverter::Subdivide(const std::array<FixedPoint, kPoints>& piece) {
  if (!Spend(1)) return;
  const auto [min, max] = Hull(piece);
  // Out of sight only the winding matters, and the chord has the same. A pen's trail depends on all that went before.
  if (!trail_ && CannotShow(min, max, frame_)) return AddEdge(ToEdgePoint(piece.front()), ToEdgePoint(piece.back()));
  if (std::max(max.x - min.x, max.y - min.y) < (kPoints == 2 ? kSmallLine : kSmallCubic)) return AddSmallPiece(piece);

  const auto [first, second] = Halve(piece);
  Subdivide(first);
  Subdivide(second);
}

void ScanConverter::AddSmallPiece(const std::array<FixedPoint, 2>& line) {
  AddEdge(ToEdgePoint(line[0]), ToEdgePoint(line[1]));
}

void ScanConverter::AddSmallPiece(const Cubic& cubic) {
  FlattenCubicSmall({ToEdgePoint(cubic[0]), ToEdgePoint(cubic[1]), ToEdgePoint(cubic[2]), ToEdgePoint(cubic[3])});
}

void ScanConverter::FlattenCubicSmall(const std::array<EdgePoint, 4>& cubic) {
  const EdgePoint from = cubic.front();
  const EdgePoint to = cubic.back();
  if (std::abs(to.x - from.x) < 256 && std::abs(to.y - from.y) < 256) return AddEdge(from, to);

  const auto [first, second] = Halve(cubic);
  FlattenCubicSmall(first);
  FlattenCubicSmall(second);
}

void ScanConverter::AddEdge(EdgePoint from, EdgePoint to) {
  if (trail_) {
    const Point start = ToPixel(from);
    const Point end = ToPixel(to);
    if (Spend(std::abs(end.x - start.x) + std::abs(end.y - start.y))) trail_->DrawLinePixels(start, end);
  }
  Spend(1 + (fill_rule_ ? crossings_.EdgeToCrossings(from, to) : 0));
}

}  // namespace kvx
