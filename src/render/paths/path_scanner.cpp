#include "render/paths/path_scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "runtime/limits.h"

namespace kvx {
namespace {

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
std::vector<Vertex> MergePoints(const std::vector<PathPoint>& points, const PathScale& scale) {
  std::vector<Vertex> vertices;
  vertices.reserve(points.size());
  for (const PathPoint& point : points) {
    const Vertex vertex = MakeVertex(point, scale);
    if (!vertices.empty() && vertices.back().pixel == vertex.pixel) {
      vertices.back().ends_subpath = vertex.ends_subpath;
    } else {
      vertices.push_back(vertex);
    }
  }
  return vertices;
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
  const PathScale scale(resolution);
  const auto ends = std::ranges::minmax(path.points, {}, [](const PathPoint& point) { return point.position.y; });
  // A flat fill is one dot deep, or one row.
  const int32_t reach = PenReachRows(header.stroked() ? PenWidth(header) : 2, scale);
  return {MakeVertex(ends.min, scale).pixel.y - reach, MakeVertex(ends.max, scale).pixel.y + reach};
}

DevicePath LinePath(const Line& line, BrushId brush, ColourKey colour) {
  return {{.pen_width = line.pen_width, .stroke_brush = brush, .stroke_colour = colour},
          {{line.from, true}, {line.to, true}}};
}

PathScanner::PathScanner(const DevicePath& path, Resolution resolution, Size page)
    : scale_(resolution),
      page_width_(page.width),
      pen_width_(PenWidth(path.header)),
      vertices_(MergePoints(path.points, scale_)) {
  if (path.header.stroked()) stroke_sweep_ = SweepSegments(PathPart::kStroke, page.height);
  if (path.header.filled()) {
    if (!path.header.stroked() && IsFlat(vertices_)) vertices_ = Thicken(vertices_, scale_);
    fill_sweep_ = SweepSegments(PathPart::kFill, page.height);
    crossings_.resize(static_cast<size_t>(page.width) / 64 + 1);
  }
}

RowSweep PathScanner::SweepSegments(PathPart part, int32_t page_rows) const {
  const int32_t reach = part == PathPart::kStroke ? PenReachRows(pen_width_, scale_) : 0;
  std::vector<RowSpan> rows(vertices_.size());
  for (size_t i = 0; i + 1 < vertices_.size(); ++i) {
    const Vertex& from = vertices_[i];
    const Vertex& to = vertices_[i + 1];
    if (from.ends_subpath || (part == PathPart::kStroke && !to.drawn)) continue;
    rows[i] = Intersect({std::min(from.pixel.y, to.pixel.y) - reach, std::max(from.pixel.y, to.pixel.y) + reach},
                        {0, page_rows});
  }
  return RowSweep(std::move(rows));
}

void PathScanner::RenderPath(RowSpan band, const RectSink& sink) {
  if (!crossings_.empty()) {
    RectBatch fills(PathPart::kFill, sink);
    Fill(band, fills);
    fills.Flush();
  }
  RectBatch strokes(PathPart::kStroke, sink);
  Outline(band, strokes);
  strokes.Flush();
}

// Rows go in runs over which no crossing moves: one row at a time beside a sloped edge, else up to the next vertex.
void PathScanner::Fill(RowSpan band, RectBatch& batch) {
  for (int32_t row = band.top; row < band.bottom;) {
    for (const uint32_t segment : fill_sweep_.Advance(row + 1)) {
      active_edges_.emplace_back(vertices_[segment], vertices_[segment + 1], scale_);
    }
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
void PathScanner::Outline(RowSpan band, RectBatch& batch) {
  for (const Stroke& stroke : open_strokes_) Paint(stroke, band, batch);
  std::erase_if(open_strokes_, [&](const Stroke& stroke) { return stroke.bottom() <= band.bottom; });
  for (const uint32_t segment : stroke_sweep_.Advance(band.bottom)) {
    const Stroke stroke(vertices_[segment], vertices_[segment + 1], pen_width_, scale_);
    Paint(stroke, band, batch);
    if (stroke.bottom() > band.bottom) open_strokes_.push_back(stroke);
  }
}

void PathScanner::Paint(const Stroke& stroke, RowSpan band, RectBatch& batch) const {
  const RowSpan rows = Intersect(band, {Saturate(stroke.top()), Saturate(stroke.bottom())});
  if (rows.empty()) return;
  const int32_t step = stroke.upright() ? rows.count() : 1;
  for (int32_t row = rows.top; row < rows.bottom; row += step) {
    const ColumnSpan span = stroke.ColumnsAt(row);
    batch.Add(ColumnOnPage(span.left), ColumnOnPage(span.right), {row, row + step});
  }
}

}  // namespace kvx
