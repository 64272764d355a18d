// Where one segment of a path, and the pen that follows it, lie on each row of pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "page/units.h"
#include "render/bands/band.h"
#include "runtime/fixed_point.h"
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
  int64_t XAt(int32_t row) const { return XAtOffset((int64_t{row} - top_) * run_ / rise_); }

  // Follows a sloped edge down its rows as XAt gives them, without a division for each row.
  class Walk {
   public:
    // `row` is not above the edge's top.
    Walk(const Edge& edge, int32_t row);

    int64_t x() const { return edge_.XAtOffset(offset_); }
    // Moves on to the next row whose x differs, and gives how many rows that was.
    int64_t NextColumn() {
      if (steps_ > 0) {  // a shallow edge moves on every row
        offset_ += steps_;
        remainder_ += fraction_;
        if (remainder_ >= edge_.rise_) {
          remainder_ -= edge_.rise_;
          ++offset_;
        }
        return 1;
      }
      if (fraction_ == 0) return kNever;
      // A steep edge keeps its column until the fraction carries, which moves it by one. A few rows are counted
      // quicker than they are divided.
      int64_t rows = 1;
      for (remainder_ += fraction_; remainder_ < edge_.rise_ && rows < kRowsCounted; ++rows) remainder_ += fraction_;
      if (remainder_ < edge_.rise_) {
        const int64_t more = (edge_.rise_ - remainder_ + fraction_ - 1) / fraction_;
        rows += more;
        remainder_ += more * fraction_;
      }
      remainder_ -= edge_.rise_;
      ++offset_;
      return rows;
    }

    static constexpr int64_t kNever = int64_t{1} << 40;

   private:
    static constexpr int64_t kRowsCounted = 4;

    const Edge& edge_;
    int64_t offset_;     // = (row - top) * run / rise
    int64_t remainder_;  // of that division
    int64_t steps_;      // run / rise: the columns that every row moves at least
    int64_t fraction_;   // run % rise
  };

 private:
  int64_t XAtOffset(int64_t offset) const { return falls_rightward_ ? left_ + offset : right_ - offset; }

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

  // Calls `paint(columns, rows)` for the rows of `rows`, top to bottom, a run of alike rows at a time. Between the
  // faces of its ends a steep stroke has long runs: it moves only where its edge moves to another column.
  template <typename Paint>
  void ForEachRun(RowSpan rows, Paint paint) const {
    if (upright()) return paint(ColumnsAt(rows.top), rows);
    const auto row_by_row = [&](int32_t top, int32_t bottom) {
      for (int32_t row = top; row < bottom; ++row) paint(ColumnsAt(row), RowSpan{row, row + 1});
    };
    const RowSpan middle = Intersect(rows, Middle());
    if (middle.empty()) return row_by_row(rows.top, rows.bottom);
    row_by_row(rows.top, middle.top);
    Edge::Walk walk(edge_, middle.top);
    for (int32_t row = middle.top; row < middle.bottom;) {
      const int64_t left = walk.x() - row_width_ / 2;
      const auto next = static_cast<int32_t>(std::min<int64_t>(middle.bottom, row + walk.NextColumn()));
      paint(ColumnSpan{left, left + row_width_}, RowSpan{row, next});
      row = next;
    }
    row_by_row(middle.bottom, rows.bottom);
  }

  // At least as many as ForEachRun makes of `rows`.
  int64_t MostRuns(RowSpan rows) const {
    if (upright()) return 1;
    const RowSpan middle = Intersect(rows, Middle());
    if (middle.empty()) return rows.count();
    const int64_t columns = std::abs(edge_.XAt(middle.bottom - 1) - edge_.XAt(middle.top)) + 1;
    return std::min<int64_t>(rows.count(), rows.count() - middle.count() + columns);
  }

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
  // The rows that neither end's face reaches.
  RowSpan Middle() const {
    return {Saturate(int64_t{edge_.top()} + below_), Saturate(int64_t{edge_.bottom()} - above_)};
  }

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
