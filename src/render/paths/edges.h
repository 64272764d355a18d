// Where one segment of a path, and the pen that follows it, lie on each row of pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "page/units.h"
#include "runtime/geometry.h"

namespace kvx {

// A point of a path in internal dots, and the pixel it falls in.
struct Vertex {
  Point dots;
  Point pixel;
  bool drawn = false;
  bool ends_subpath = false;
};

// The pixels left <= x < right of a row, which may lie far off the page.
struct ColumnSpan {
  int64_t left = 0;
  int64_t right = 0;
};

// Turns the lengths and slopes of a path into pixels.
class PathScale {
 public:
  explicit PathScale(Resolution resolution);

  int64_t Columns(int64_t dots) const { return ToPixels(dots, resolution_.x); }
  int64_t Rows(int64_t dots) const { return ToPixels(dots, resolution_.y); }
  // The resolutions in lowest terms.
  Size aspect() const { return aspect_; }

 private:
  static int64_t ToPixels(int64_t dots, int32_t dpi) {
    return (dots * dpi + kInternalResolution / 2) / kInternalResolution;
  }

  Resolution resolution_;
  Size aspect_;
};

class Edge {
 public:
  Edge(const Vertex& from, const Vertex& to, const PathScale& scale);

  int32_t left() const { return left_; }
  int32_t right() const { return right_; }
  int32_t top() const { return top_; }
  int32_t bottom() const { return bottom_; }
  bool vertical() const { return left_ == right_; }
  bool horizontal() const { return top_ == bottom_; }
  bool falls_rightward() const { return falls_rightward_; }

  // The line goes on beyond the edge's ends.
  int64_t XAt(int32_t row) const {
    const int64_t offset = (int64_t{row} - top_) * run_ / rise_;
    return falls_rightward_ ? left_ + offset : right_ - offset;
  }

 private:
  int32_t left_;
  int32_t right_;
  int32_t top_;
  int32_t bottom_;
  uint32_t run_ = 0;
  uint32_t rise_ = 1;
  bool falls_rightward_;
};

// An edge drawn with a wide pen, its ends cut square. Its vertices lie in different pixels.
class Stroke {
 public:
  Stroke(const Vertex& from, const Vertex& to, int32_t pen_width, const PathScale& scale);

  // A sloped stroke is a mere corner on its first row, which is left out.
  int64_t top() const { return int64_t{edge_.top()} - above_ + (upright() ? 0 : 1); }
  int64_t bottom() const { return int64_t{edge_.bottom()} + below_; }
  // Whether all its rows are alike.
  bool upright() const { return edge_.vertical() || edge_.horizontal(); }

  ColumnSpan ColumnsAt(int32_t row) const {
    if (edge_.horizontal()) return {edge_.left(), edge_.right()};
    const int64_t left = edge_.XAt(row) - row_width_ / 2;
    ColumnSpan span = {left, left + row_width_};
    if (edge_.vertical()) return span;

    // The ends are cut where they cross the row. Rows near one exist only if the pen has a height.
    const int64_t pen_rows = above_ + below_;
    if (const int64_t into = int64_t{row} - edge_.top(); into < below_) {
      Cut(span, edge_.falls_rightward(), ((into + above_) * pen_columns_ + above_) / pen_rows);
    }
    if (const int64_t past = int64_t{row} - edge_.bottom(); past >= -above_) {
      Cut(span, !edge_.falls_rightward(), (above_ + (below_ - past) * pen_columns_) / pen_rows);
    }
    return span;
  }

 private:
  // `along` is how many columns of the end's face the row has passed.
  void Cut(ColumnSpan& span, bool at_left_end, int64_t along) const {
    const int64_t overhang = along - pen_columns_ / 2;
    if (at_left_end) {
      span.left = std::max(span.left, edge_.left() - overhang);
    } else {
      span.right = std::min(span.right, edge_.right() + overhang);
    }
  }

  Edge edge_;
  // The face of an end: its rows above and below the vertex, and its columns.
  int32_t above_ = 0;
  int32_t below_ = 0;
  int32_t pen_columns_ = 0;
  int64_t row_width_ = 0;  // of the stroke, measured along a row
};

}  // namespace kvx
