/*
 * Prepares the numbers from which edges and strokes are placed on pixel rows, so that the methods
 * called for each row need little arithmetic. An edge takes its ends from pixels but its slope
 * from the finer dots, scaled by the aspect of the resolution. A stroke adds the pen: the faces of
 * its ends and its width along a row.
 */
#include "render/paths/edges.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "runtime/fixed_point.h"

namespace kvx {
namespace {

// Wider than any distance between two vertices, yet safe to multiply by a resolution.
constexpr double kWidestRow = 0x1p40;

int64_t Distance(int32_t a, int32_t b) { return std::abs(int64_t{a} - b); }

}  // namespace

PathScale::PathScale(Resolution resolution) : resolution_(resolution) {
  // Lowest terms keep run and rise small: 600 by 300 becomes 2 by 1.
  const int32_t common = std::gcd(resolution.x, resolution.y);
  aspect_ = {resolution.x / common, resolution.y / common};
}

Edge::Edge(const Vertex& from, const Vertex& to, const PathScale& scale)
    : left_(std::min(from.pixel.x, to.pixel.x)),
      right_(std::max(from.pixel.x, to.pixel.x)),
      top_(std::min(from.pixel.y, to.pixel.y)),
      bottom_(std::max(from.pixel.y, to.pixel.y)),
      falls_rightward_((from.dots.x < to.dots.x) == (from.dots.y < to.dots.y)) {
  if (vertical() || horizontal()) return;
  int64_t run = Distance(from.dots.x, to.dots.x) * scale.aspect().width;
  int64_t rise = Distance(from.dots.y, to.dots.y) * scale.aspect().height;
  // Only an edge that is miles long, on a device with odd resolutions, loses digits here.
  while (std::max(run, rise) > std::numeric_limits<int32_t>::max()) {
    run /= 2;
    // Rounded up so that the rise, a divisor later, cannot reach zero.
    rise = CeilDiv(rise, 2);
  }
  run_ = static_cast<uint32_t>(run);
  rise_ = static_cast<uint32_t>(rise);
}

// With run 7 and rise 3, one row below the top, each row moves 2 columns with fraction 1, and the
// walk starts at offset 2, remainder 1.
Edge::Walk::Walk(const Edge& edge, int32_t row)
    : edge_(edge), steps_(edge.run_ / edge.rise_), fraction_(edge.run_ % edge.rise_) {
  const int64_t along = (int64_t{row} - edge.top_) * edge.run_;
  offset_ = along / edge.rise_;
  remainder_ = along % edge.rise_;
}

Stroke::Stroke(const Vertex& from, const Vertex& to, int32_t pen_width, const PathScale& scale)
    : edge_(from, to, scale) {
  const auto dx = static_cast<double>(Distance(from.dots.x, to.dots.x));
  const auto dy = static_cast<double>(Distance(from.dots.y, to.dots.y));
  const double pen = pen_width;
  const double length_squared = dx * dx + dy * dy;
  const double length = std::sqrt(length_squared);

  int64_t pen_rows = scale.Rows(std::llround(pen * dx / length));
  int64_t pen_columns = scale.Columns(static_cast<int64_t>(pen * dy / length));
  // Keeps a thin, nearly flat stroke at least one row deep.
  if (pen_rows == 0 && dx > dy) pen_rows = 1;
  if (pen_columns == 0 && dx < dy) pen_columns = 1;
  above_ = static_cast<int32_t>(pen_rows / 2);
  below_ = static_cast<int32_t>(pen_rows - above_);
  pen_columns_ = static_cast<int32_t>(pen_columns);

  // For dx 30, dy 40 and a pen of 10, the length is 50, the face is 6 dots high and 8 wide, and a
  // row is 12.5 + 0.5 = 13 dots wide.
  const double row_dots = dy == 0 ? pen : std::sqrt(length_squared * pen * pen / (dy * dy)) + 0.5;
  row_width_ = std::max<int64_t>(scale.Columns(static_cast<int64_t>(std::min(row_dots, kWidestRow))), 1);
}

}  // namespace kvx
