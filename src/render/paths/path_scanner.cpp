#include "render/paths/path_scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "job/allowance.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// Finding where an edge meets a row is this much quicker than a unit of work.
constexpr size_t kCrossingsPerWork = 4;
// A vertex, its place in the sweeps, and its edge or stroke while a band crosses it.
constexpr size_t kBytesPerVertex = 48;

int32_t WithinReach(int32_t dots) { return std::clamp(dots, -limits::kPathCoordinate, limits::kPathCoordinate); }

int32_t PenWidth(const PathHeader& header) { return std::clamp(header.pen_width, 0, limits::kPenWidth); }

// How far a stroke can reach above and below its vertices.
int32_t PenReachRows(int32_t pen_width, const PathScale& scale) {
  return static_cast<int32_t>(scale.Rows(pen_width) / 2 + 1);
}

Vertex MakeVertex(const PathPoint& point, const PathScale& scale) {
  const Point dots = {WithinReach(point.position.x), WithinReach(point.position.y)};
  const Point pixel = {static_cast<int32_t>(scale.Columns(dots.x)), static_cast<int32_t>(scale.Rows(dots.y))};
  return {dots, pixel, point.drawn, point.ends_subpath};
}

// A point absorbs those after it that fall in its pixel, so that dense curves have no edges without a direction.
// Calls `visit` with each pair of neighbours among the vertices that remain, and returns the last vertex.
template <typename Visit>
Vertex ForEachSegment(std::span<const PathPoint> points, const PathScale& scale, Visit visit) {
  Vertex from = MakeVertex(points.front(), scale);
  for (const PathPoint& point : points.subspan(1)) {
    const Vertex to = MakeVertex(point, scale);
    if (to.pixel == from.pixel) {
      from.ends_subpath = to.ends_subpath;
    } else {
      visit(from, to);
      from = to;
    }
  }
  return from;
}

std::vector<Vertex> MergePoints(std::span<const PathPoint> points, const PathScale& scale) {
  std::vector<Vertex> vertices;
  vertices.reserve(points.size());
  const auto keep_first = [&](const Vertex& from, const Vertex& /*to*/) { vertices.push_back(from); };
  vertices.push_back(ForEachSegment(points, scale, keep_first));
  return vertices;
}

// Each stretch starts at the point where the one before ends, which is never an absorbed one.
std::vector<std::span<const PathPoint>> CutIntoStretches(std::span<const PathPoint> points, const PathScale& scale) {
  constexpr size_t kStretchSegments = 16;
  const auto pixel = [&](size_t index) { return MakeVertex(points[index], scale).pixel; };
  std::vector<std::span<const PathPoint>> stretches;
  stretches.reserve(points.size() / kStretchSegments + 1);
  for (size_t first = 0, last = 0; first + 1 < points.size(); first = last) {
    last = std::min(first + kStretchSegments, points.size() - 1);
    while (last + 1 < points.size() && pixel(last) == pixel(last - 1)) ++last;
    stretches.push_back(points.subspan(first, last - first + 1));
  }
  return stretches;
}

RowSpan RowsAround(std::span<const PathPoint> points, int32_t pen_width, const PathScale& scale) {
  const auto ends = std::ranges::minmax(points, {}, [](const PathPoint& point) { return point.position.y; });
  const int32_t reach = PenReachRows(pen_width, scale);
  return {MakeVertex(ends.min, scale).pixel.y - reach, MakeVertex(ends.max, scale).pixel.y + reach};
}

bool IsFlat(const std::vector<Vertex>& vertices) {
  return vertices.size() > 2 &&
         std::ranges::all_of(vertices, [&](const Vertex& vertex) { return vertex.dots.y == vertices[0].dots.y; });
}

// The three sides that make a flat polygon cover a row.
std::vector<Vertex> Thicken(const std::vector<Vertex>& flat, const PathScale& scale) {
  const auto ends = std::ranges::minmax(flat, {}, [](const Vertex& vertex) { return vertex.dots.x; });
  const auto corner = [&](const Vertex& end, bool lower) {
    Vertex vertex = MakeVertex({{end.dots.x, end.dots.y + (lower ? 1 : 0)}}, scale);
    if (lower) vertex.pixel.y = std::max(vertex.pixel.y, end.pixel.y + 1);
    return vertex;
  };
  return {corner(ends.min, false), corner(ends.min, true), corner(ends.max, true), corner(ends.max, false)};
}

}  // namespace

// Gathers rectangles, so that the sink's work for a part is done once for many.
class PathScanner::RectBatch {
 public:
  RectBatch(PathPart part, const RectSink& sink) : part_(part), sink_(sink) {}

  void Add(int32_t left, int32_t right, RowSpan rows) {
    if (left >= right) return;
    rects_[count_++] = {left, rows.top, right - left, rows.count()};
    if (count_ == rects_.size()) Flush();
  }

  void Flush() {
    if (count_ > 0) sink_(part_, std::span(rects_).first(std::exchange(count_, 0)));
  }

 private:
  PathPart part_;
  const RectSink& sink_;
  std::array<Rect, 64> rects_;
  size_t count_ = 0;
};

RowSpan PathRows(const DevicePath& path, Resolution resolution) {
  const PathHeader& header = path.header;
  if (path.points.size() < 2 || !(header.stroked() || header.filled())) return {};
  // A flat fill is one dot deep, or one row.
  return RowsAround(path.points, header.stroked() ? PenWidth(header) : 2, PathScale(resolution));
}

DevicePath LinePath(const Line& line, BrushId brush, ColourKey colour) {
  return {{.pen_width = line.pen_width, .stroke_brush = brush, .stroke_colour = colour},
          {{line.from, true}, {line.to, true}}};
}

PathScanner::PathScanner(const DevicePath& path, Resolution resolution, Size page)
    : scale_(resolution), page_width_(page.width), pen_width_(PenWidth(path.header)) {
  const size_t bytes = path.points.size() * kBytesPerVertex;
  if (bytes == 0 || !ChargePageMemory(bytes)) return;
  charged_bytes_ = bytes;
  if (path.header.stroked()) {
    stretches_ = CutIntoStretches(path.points, scale_);
    stroke_sweep_ = SweepStretches(page.height);
  }
  if (path.header.filled()) {
    vertices_ = MergePoints(path.points, scale_);
    if (!path.header.stroked() && IsFlat(vertices_)) vertices_ = Thicken(vertices_, scale_);
    fill_sweep_ = SweepEdges(page.height);
    crossings_.resize(static_cast<size_t>(page.width) / 64 + 1);
  }
}

PathScanner::~PathScanner() { RefundPageMemory(charged_bytes_); }

RowSweep PathScanner::SweepEdges(int32_t page_rows) const {
  std::vector<RowSpan> rows(vertices_.size());
  for (size_t i = 0; i + 1 < vertices_.size(); ++i) {
    if (vertices_[i].ends_subpath) continue;
    const auto [top, bottom] = std::minmax(vertices_[i].pixel.y, vertices_[i + 1].pixel.y);
    rows[i] = Intersect({top, bottom}, {0, page_rows});
  }
  return RowSweep(std::move(rows));
}

RowSweep PathScanner::SweepStretches(int32_t page_rows) const {
  std::vector<RowSpan> rows;
  rows.reserve(stretches_.size());
  for (const auto stretch : stretches_)
    rows.push_back(Intersect(RowsAround(stretch, pen_width_, scale_), {0, page_rows}));
  return RowSweep(std::move(rows));
}

void PathScanner::RenderPath(RowSpan band, const RectSink& sink) {
  if (!crossings_.empty()) {
    RectBatch fills(PathPart::kFill, sink);
    ScanEdges(band, fills);
    fills.Flush();
  }
  RectBatch strokes(PathPart::kStroke, sink);
  ScanStrokes(band, strokes);
  strokes.Flush();
}

// Rows go in runs over which no crossing moves: one row at a time beside a sloped edge, else up to the next vertex.
void PathScanner::ScanEdges(RowSpan band, RectBatch& batch) {
  for (int32_t row = band.top; row < band.bottom;) {
    for (const uint32_t segment : fill_sweep_.Advance(row + 1)) {
      active_edges_.emplace_back(vertices_[segment], vertices_[segment + 1], scale_);
    }
    if (!ChargeDrawing(1 + active_edges_.size() / kCrossingsPerWork)) return;
    int32_t end = std::min(band.bottom, fill_sweep_.NextTop());
    for (size_t i = 0; i < active_edges_.size();) {
      Edge& edge = active_edges_[i];
      if (edge.bottom() > row) {
        end = std::min(end, edge.vertical() ? edge.bottom() : row + 1);
        ++i;
      } else {
        edge = active_edges_.back();
        active_edges_.pop_back();
      }
    }
    FillBetweenCrossings({row, end}, batch);
    row = end;
  }
}

// Each crossing flips the bit of its column, which sorts them for nothing; two in one column cancel, as they should.
void PathScanner::FillBetweenCrossings(RowSpan rows, RectBatch& batch) {
  int32_t first = page_width_;
  int32_t last = 0;
  const auto flip = [&](int32_t x) { crossings_[static_cast<size_t>(x) / 64] ^= uint64_t{1} << (x & 63); };
  for (const Edge& edge : active_edges_) {
    const int32_t x = ColumnOnPage(edge.XAt(rows.top));
    flip(x);
    first = std::min(first, x);
    last = std::max(last, x);
  }
  // The last crossing of an open polygon has no partner.
  if (active_edges_.size() % 2 != 0) flip(last);

  bool inside = false;
  int32_t entered = 0;
  for (int32_t word = first / 64; word <= last / 64; ++word) {
    for (uint64_t bits = std::exchange(crossings_[static_cast<size_t>(word)], 0); bits != 0; bits &= bits - 1) {
      const int32_t x = word * 64 + std::countr_zero(bits);
      if (inside) batch.Add(entered, x, rows);
      entered = x;
      inside = !inside;
    }
  }
}

// Every stroke paints with the same brush, so their order does not show.
void PathScanner::ScanStrokes(RowSpan band, RectBatch& batch) {
  for (const Stroke& stroke : open_strokes_) Paint(stroke, band, batch);
  std::erase_if(open_strokes_, [&](const Stroke& stroke) { return stroke.bottom() <= band.bottom; });
  for (const uint32_t stretch : stroke_sweep_.Advance(band.bottom)) {
    ForEachSegment(stretches_[stretch], scale_, [&](const Vertex& from, const Vertex& to) {
      if (from.ends_subpath || !to.drawn) return;
      const Stroke stroke(from, to, pen_width_, scale_);
      Paint(stroke, band, batch);
      if (stroke.bottom() > band.bottom) open_strokes_.push_back(stroke);
    });
  }
}

// A run of a stroke's rows costs about a unit of work, beside the pixels that it sets, which the blitter counts.
void PathScanner::Paint(const Stroke& stroke, RowSpan band, RectBatch& batch) const {
  const RowSpan rows = Intersect(band, {Saturate(stroke.top()), Saturate(stroke.bottom())});
  if (rows.empty()) return;
  if (!ChargeDrawing(1 + static_cast<uint64_t>(stroke.MostRuns(rows)))) return;
  stroke.ForEachRun(
      rows, [&](ColumnSpan span, RowSpan run) { batch.Add(ColumnOnPage(span.left), ColumnOnPage(span.right), run); });
}

}  // namespace kvx
