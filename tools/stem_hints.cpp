#include "stem_hints.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "formats/qx1_outline.h"
#include "runtime/byte_writer.h"
#include "runtime/geometry.h"

namespace kvx {
namespace {

// Design units.
constexpr int32_t kThinnestStem = 15;
constexpr int32_t kThickestStem = 220;
constexpr int32_t kShortestStem = 25;
// About a pixel in ordinary text at 300 dpi. Edges nearer than that could be fitted in the wrong order.
constexpr int32_t kClearance = 20;
// How far a round letter may pass the height that it shares with the flat ones.
constexpr int32_t kOvershoot = 20;

// Widths within this share of the usual one are meant to look the same.
constexpr int32_t kLikeWidthPercent = 12;
// Two points a stem and two axes, beside the four sides of the box and the baseline.
constexpr size_t kMostStems = (kQX1MaxFitPoints - 5) / 4;

using Contour = std::vector<Point>;

// A stretch of outline at constant x, from `begin` down to `end`.
struct Edge {
  int32_t x;
  int32_t begin;
  int32_t end;
  bool ink_follows;  // at greater x
};

// The polygons of on-curve and control points.
std::vector<Contour> ScaledContours(const TtfOutline& outline, DesignScale scale) {
  std::vector<Contour> contours;
  size_t next = 0;
  for (const size_t end : outline.contour_ends) {
    Contour& contour = contours.emplace_back();
    for (; next < end; ++next) contour.push_back({scale.X(outline.points[next].x), scale.Y(outline.points[next].y)});
  }
  return contours;
}

std::vector<Contour> Transposed(std::vector<Contour> contours) {
  for (Contour& contour : contours) {
    for (Point& point : contour) std::swap(point.x, point.y);
  }
  return contours;
}

template <typename Visit>
void ForEachSide(const std::vector<Contour>& contours, Visit visit) {
  for (const Contour& contour : contours) {
    for (size_t i = 0; i < contour.size(); ++i) visit(contour[i], contour[(i + 1) % contour.size()]);
  }
}

std::vector<Edge> UprightEdges(const std::vector<Contour>& contours) {
  // The sign of the area tells which way round the outer contours run, and so on which side the ink lies.
  int64_t area = 0;
  ForEachSide(contours, [&](Point a, Point b) { area += int64_t{a.x + b.x} * (b.y - a.y); });

  std::vector<Edge> edges;
  ForEachSide(contours, [&](Point a, Point b) {
    if (a.x != b.x || a.y == b.y) return;
    edges.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y), (b.y > a.y) == (area < 0)});
  });
  return edges;
}

// Every pair of coordinates between which edges enclose a stroke, the longest first.
std::vector<Stem> FacingPairs(const std::vector<Edge>& edges) {
  std::map<std::pair<int32_t, int32_t>, int32_t> lengths;
  for (const Edge& low : edges) {
    for (const Edge& high : edges) {
      const int32_t width = high.x - low.x;
      if (!low.ink_follows || high.ink_follows || width < kThinnestStem || width > kThickestStem) continue;
      lengths[{low.x, high.x}] += std::max(0, std::min(low.end, high.end) - std::max(low.begin, high.begin));
    }
  }
  std::vector<Stem> stems;
  for (const auto& [sides, length] : lengths) {
    if (length >= kShortestStem) stems.push_back({sides.first, sides.second, length});
  }
  // Length is set against width, so that two thin lines win over the pair of their outer edges.
  std::ranges::stable_sort(stems, [](Stem a, Stem b) { return a.length * b.width() > b.length * a.width(); });
  return stems;
}

std::vector<Stem> UprightStems(const std::vector<Contour>& contours) {
  std::vector<Stem> kept;
  for (const Stem& stem : FacingPairs(UprightEdges(contours))) {
    const auto crowds = [&](Stem other) {
      return stem.low < other.high + kClearance && other.low < stem.high + kClearance;
    };
    if (kept.size() < kMostStems && std::ranges::none_of(kept, crowds)) kept.push_back(stem);
  }
  return kept;
}

// The width with the greatest length of stems.
int32_t UsualWidth(const std::vector<Stem>& stems) {
  std::array<int32_t, kThickestStem + 1> lengths{};
  for (const Stem& stem : stems) lengths[stem.width()] += stem.length;
  return static_cast<int32_t>(std::ranges::max_element(lengths) - lengths.begin());
}

QX1HintZone MakeZone(int32_t first_edge, int32_t second_edge, int32_t usual_width) {
  const int32_t width = std::abs(second_edge - first_edge);
  const bool like_usual = std::abs(width - usual_width) * 100 <= usual_width * kLikeWidthPercent;
  return {static_cast<int16_t>(first_edge), static_cast<int16_t>(second_edge),
          static_cast<int16_t>(like_usual ? usual_width : width)};
}

// A bar hangs from its upper edge when that lies at one of the font's heights, and else stands on its lower one. The
// choice rests on the edges alone, so a line that runs through several glyphs is fitted alike in all of them.
QX1HintZone MakeBarZone(Stem bar, const HintStyle& style) {
  const auto at_height = [&](int32_t y) {
    return std::ranges::any_of(style.heights, [y](int32_t height) { return std::abs(y - height) <= kOvershoot; });
  };
  const bool hangs = at_height(bar.low) && !at_height(bar.high);
  return hangs ? MakeZone(bar.low, bar.high, style.usual_bar) : MakeZone(bar.high, bar.low, style.usual_bar);
}

}  // namespace

Stems FindStems(const TtfOutline& outline, DesignScale scale) {
  const std::vector<Contour> contours = ScaledContours(outline, scale);
  return {UprightStems(contours), UprightStems(Transposed(contours))};
}

HintStyle MakeHintStyle(const Stems& samples, const QX1OutlineSetHeader& set) {
  return {UsualWidth(samples.x), UsualWidth(samples.y), {0, set.x_height, set.cap_height, set.descent}};
}

ByteVector WriteHintRules(const Stems& stems, const HintStyle& style) {
  ByteWriter out;
  out.Write(
      QX1RulesHeader{kQX1RulesVersion, static_cast<uint16_t>(stems.x.size()), static_cast<uint16_t>(stems.y.size())});
  for (const Stem& stem : stems.x) out.Write(MakeZone(stem.low, stem.high, style.usual_stem));
  for (const Stem& bar : stems.y) out.Write(MakeBarZone(bar, style));
  return out.Release();
}

}  // namespace kvx
