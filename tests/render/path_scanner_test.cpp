/*
 * Paints paths through PathScanner in bands and compares the result, pixel by pixel, with a plain
 * scan that asks every segment about every row. Scan and PlainScan both add up coats of paint in a
 * Coats grid, so a pixel painted twice or left out shows as a different count. Random paths from
 * fixed seeds cover the general case, and small pictures and huge coordinates cover particular
 * rules. The last test builds a path through the global path functions, which have to be called
 * from BeginPath to EndPath.
 */
#include "render/paths/path_scanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace kvx {
namespace {

constexpr Size kPage = {150, 90};
constexpr BrushId kBrush = 2;
// Large enough that the strokes on a pixel do not reach it, so the remainder is the number of
// strokes and the quotient the number of fills.
constexpr int kFillMark = 1000;

// Each pixel counts its strokes, and kFillMark for each fill: through an inverting ROP every coat shows.
struct Coats {
  std::vector<int> pixels = std::vector<int>(kPage.width * kPage.height);

  int& At(int64_t x, int64_t y) { return pixels.at(static_cast<size_t>(y * kPage.width + x)); }

  // Only columns are clipped; the caller has to keep y on the page.
  void Paint(int64_t left, int64_t right, int64_t y, int mark) {
    for (int64_t x = std::max<int64_t>(left, 0); x < std::min<int64_t>(right, kPage.width); ++x) At(x, y) += mark;
  }

  std::string Picture(Size size) {
    std::string picture;
    for (int y = 0; y < size.height; ++y) {
      // A stroke hides a fill here: 1001 is a fill with one stroke over it and shows as '#'.
      for (int x = 0; x < size.width; ++x) picture += At(x, y) % kFillMark != 0 ? '#' : At(x, y) != 0 ? 'o' : '.';
      picture += '\n';
    }
    return picture;
  }
};

// The band height must not change the result, so callers vary it. The rows are also held to
// PathRows, which has to name in advance every row that gets painted.
Coats Scan(const DevicePath& path, Resolution dpi = {1800, 1800}, int band_rows = kPage.height) {
  Coats coats;
  const RowSpan promised = PathRows(path, dpi);
  PathScanner scanner(path, dpi, kPage);
  for (int top = 0; top < kPage.height; top += band_rows) {
    const RowSpan band = {top, std::min(top + band_rows, kPage.height)};
    const RowSpan allowed = Intersect(band, promised);
    scanner.RenderPath(band, [&](PathPart part, std::span<const Rect> rects) {
      for (const Rect& rect : rects) {
        // Clipping must leave the rectangle as it is, which means that it lies within the page's
        // width, the band and the promised rows.
        ASSERT_EQ(IntersectRect(rect, {0, allowed.top, kPage.width, allowed.count()}), rect);
        for (int y = rect.y; y < rect.bottom(); ++y) {
          // Fills have to come before strokes and must not overlap each other. Only the first
          // pixel of each row of the rectangle is looked at.
          ASSERT_TRUE(part == PathPart::kStroke || coats.At(rect.x, y) == 0) << "a fill covers a stroke";
          coats.Paint(rect.x, rect.right(), y, part == PathPart::kFill ? kFillMark : 1);
        }
      }
    });
  }
  return coats;
}

// The plain form: every segment is asked about every row, and the crossings are sorted.
class PlainScan {
 public:
  PlainScan(const DevicePath& path, Resolution dpi) : dpi_(dpi) {
    std::vector<PathPoint> points;
    for (const PathPoint& point : path.points) {
      // A point on the same pixel as the one before is dropped, but its end mark moves to the
      // point that stays; otherwise the next subpath would be joined to this one.
      if (!points.empty() && X(points.back().position.x) == X(point.position.x) &&
          Y(points.back().position.y) == Y(point.position.y)) {
        points.back().ends_subpath = point.ends_subpath;
      } else {
        points.push_back(point);
      }
    }
    for (int y = 0; y < kPage.height; ++y) {
      std::vector<int64_t> crossings;
      for (size_t i = 1; i < points.size(); ++i) {
        if (points[i - 1].ends_subpath) continue;
        const Segment s = MakeSegment(points[i - 1].position, points[i].position);
        // The top row counts and the bottom row does not, so a vertex between two segments going
        // down is crossed once, and flat segments are not crossed at all.
        if (path.header.filled() && s.top <= y && y < s.bottom) crossings.push_back(XAt(s, y));
        if (path.header.stroked() && points[i].drawn) StrokeRow(s, path.header.pen_width, y);
      }
      std::ranges::sort(crossings);
      // Even-odd rule: paint lies between the first and second crossing, the third and fourth, and
      // so on. A last crossing without a partner paints nothing.
      for (size_t i = 1; i < crossings.size(); i += 2) coats.Paint(crossings[i - 1], crossings[i], y, kFillMark);
    }
  }

  Coats coats;

 private:
  // The edges are in pixels but dx and dy stay in dots, so slopes keep the precision that rounding
  // to pixels would lose. dx has no sign; falls tells whether x grows downwards.
  struct Segment {
    int64_t left, right, top, bottom, dx, dy;
    bool falls;
  };

  // Dots are 1/1800 inch. From zero up, halves round up: at 300 dpi 12 dots are 2 pixels and 15
  // dots are 3.
  int64_t X(int64_t dots) const { return (dots * dpi_.x + 900) / 1800; }
  int64_t Y(int64_t dots) const { return (dots * dpi_.y + 900) / 1800; }

  Segment MakeSegment(Point p, Point q) const {
    if (p.y > q.y) std::swap(p, q);
    return {X(std::min(p.x, q.x)), X(std::max(p.x, q.x)), Y(p.y), Y(q.y), std::abs(q.x - p.x), q.y - p.y, p.x < q.x};
  }

  // The row offset is scaled by both resolutions. At 600 by 300 dpi a slope of 360 by 360 dots is
  // at column 30 * 360 * 600 / (360 * 300) = 60 in row 30. A flat segment must not get here, since
  // dy would be zero, unless it is one column wide.
  int64_t XAt(const Segment& s, int64_t y) const {
    if (s.left == s.right) return s.left;
    const int64_t offset = (y - s.top) * s.dx * dpi_.x / (s.dy * dpi_.y);
    return s.falls ? s.left + offset : s.right - offset;
  }

  void StrokeRow(const Segment& s, int64_t w, int64_t y) {
    const auto squared = static_cast<double>(s.dx * s.dx + s.dy * s.dy);
    // The square end of the pen is high rows tall and wide columns across. A stroke flatter than
    // 45 degrees is at least one row high, a steeper one at least one column wide, so hairlines do
    // not vanish.
    const int64_t high = std::max<int64_t>(Y(Saturate(double(w * s.dx) / std::sqrt(squared) + 0.5)), s.dx > s.dy);
    const int64_t wide = std::max<int64_t>(X(Saturate(double(w * s.dy) / std::sqrt(squared))), s.dx < s.dy);
    const int64_t half = high / 2;
    if (y < s.top - half || y >= s.bottom + high - half) return;
    if (s.top == s.bottom) return coats.Paint(s.left, s.right, y, 1);

    // The pen measured along a row is wider than across the stroke by length / dy: a pen of 12 at
    // 45 degrees covers about 17 dots. Flat strokes have returned by now, so dy is not zero.
    const int64_t width =
        std::max<int64_t>(X(Saturate(std::sqrt(squared * double(w * w) / double(s.dy * s.dy)) + 0.5)), 1);
    int64_t start = XAt(s, y) - width / 2;
    int64_t end = start + width;
    if (s.left == s.right) return coats.Paint(start, end, y, 1);
    if (y == s.top - half) return;
    // Near the ends the row is cut along the edge of the pen: c grows from about -wide / 2 to wide
    // / 2 across the rows of the end. A steep thin stroke may have high at 0, but then half is 0
    // too and neither this branch nor the next is taken, so nothing is divided by zero.
    if (y < s.top + high - half) {
      const int64_t c = ((y + half - s.top) * wide + half) / high - wide / 2;
      s.falls ? start = std::max(start, s.left - c) : end = std::min(end, s.right + c);
    }
    if (y >= s.bottom - half) {
      const int64_t c = (half + (s.bottom + high - half - y) * wide) / high - wide / 2;
      s.falls ? end = std::min(end, s.right + c) : start = std::max(start, s.left - c);
    }
    coats.Paint(start, end, y, 1);
  }

  Resolution dpi_;
};

// Every subpath needs at least one point, as its last one gets the end mark. A shape has to repeat
// its first point to be closed.
DevicePath Path(PathHeader header, std::vector<std::vector<Point>> subpaths) {
  DevicePath path = {header};
  for (const auto& subpath : subpaths) {
    for (const Point point : subpath) path.points.push_back({point, true});
    path.points.back().ends_subpath = true;
  }
  return path;
}

constexpr PathHeader kFilled = {.fill_brush = kBrush, .fillable = true};

TEST(PathScanner, AgreesWithThePlainFormWhateverTheBands) {
  constexpr Resolution kResolutions[] = {{300, 300}, {600, 600}, {600, 300}, {204, 391}, {2400, 2400}};
  std::mt19937 dice(1);
  // Both ends are included. The engine's numbers are fixed by the standard, unlike those of the
  // library's distributions, so a round number in a failure leads back to the same path.
  const auto roll = [&](int low, int high) { return low + static_cast<int>(dice() % unsigned(high - low + 1)); };
  for (int round = 0; round < 1500; ++round) {
    const Resolution dpi = kResolutions[round % 5];
    const Size dots = {kPage.width * 1800 / dpi.x, kPage.height * 1800 / dpi.y};
    // Every third round takes short steps of at most 12 dots, and the others may cross the whole
    // page at once.
    const int stride = round % 3 == 0 ? 12 : dots.width;
    DevicePath path = {{roll(0, 50), roll(0, 2) != 0 ? kBrush : kNoBrush, kBrush, 0, 0, roll(0, 2) != 0}};
    // The first segment is not flat, since the plain form knows no flat polygons.
    Point at = {roll(0, dots.width), roll(0, dots.height)};
    path.points = {{{at.x, at.y - 20}}, {at, true}};
    for (int points = roll(0, 50); points > 0; --points) {
      // Leaving a coordinate alone one time in five gives upright, flat and repeated points. The
      // limits let paths run up to 99 dots off the page.
      if (roll(0, 4) != 0) at.x = std::clamp(at.x + roll(-stride, stride), -99, dots.width + 99);
      if (roll(0, 4) != 0) at.y = std::clamp(at.y + roll(-stride, stride), -99, dots.height + 99);
      path.points.push_back({at, roll(0, 5) != 0, roll(0, 9) == 0});
    }
    ASSERT_TRUE(Scan(path, dpi, roll(1, kPage.height)).pixels == PlainScan(path, dpi).coats.pixels) << round;
  }
}

// Steep strokes are painted a column at a time, which must be the same pixels as row by row.
TEST(PathScanner, LongThinStrokesAgreeWithThePlainForm) {
  constexpr Resolution kResolutions[] = {{600, 600}, {300, 600}, {4800, 4800}, {203, 197}};
  std::mt19937 dice(7);
  const auto roll = [&](int low, int high) { return low + static_cast<int>(dice() % unsigned(high - low + 1)); };
  for (int round = 0; round < 400; ++round) {
    const Resolution dpi = kResolutions[round % 4];
    const Size dots = {kPage.width * 1800 / dpi.x, kPage.height * 1800 / dpi.y};
    DevicePath path = {{.pen_width = roll(0, 3) == 0 ? roll(0, 40) : roll(0, 3), .stroke_brush = kBrush}};
    // Most lean a little from one end of the page to the other, some as far as a shallow slope.
    const int lean = roll(1, 4) == 1 ? dots.width : dots.width / roll(5, 200);
    int x = roll(0, dots.width);
    for (int points = roll(2, 12); points > 0; --points) {
      x += roll(-lean, lean);
      // The y alternates between the top and the bottom of the page, give or take 20 dots, so each
      // stroke crosses nearly all rows.
      path.points.push_back({{x, roll(-20, 20) + (points % 2) * dots.height}, true});
    }
    ASSERT_TRUE(Scan(path, dpi, roll(1, kPage.height)).pixels == PlainScan(path, dpi).coats.pixels) << round;
  }
}

// The runs have to follow one another without gaps from the first row asked for to the last, each
// with the columns that ColumnsAt gives for all its rows. MostRuns is an upper bound on their
// number.
TEST(Stroke, RunsOfRowsAreAlikeAndNoMoreThanItIsChargedFor) {
  std::mt19937 dice(3);
  const auto roll = [&](int low, int high) { return low + static_cast<int>(dice() % unsigned(high - low + 1)); };
  for (int round = 0; round < 2000; ++round) {
    const PathScale scale(round % 2 == 0 ? Resolution{600, 600} : Resolution{203, 4800});
    const auto vertex = [&](Point dots) {
      return Vertex{dots, {static_cast<int32_t>(scale.Columns(dots.x)), static_cast<int32_t>(scale.Rows(dots.y))}};
    };
    const Vertex from = vertex({roll(-500, 500), roll(-500, 500)});
    const Vertex to = vertex({from.dots.x + roll(-40, 40) * roll(0, 25), from.dots.y + roll(-3000, 3000)});
    if (to.pixel == from.pixel) continue;
    const Stroke stroke(from, to, roll(0, 60), scale);
    if (stroke.bottom() <= stroke.top()) continue;
    // Takes a random part of the stroke with at least one row in it, so that runs also begin and
    // end in the middle.
    const int32_t first = roll(static_cast<int32_t>(stroke.top()), static_cast<int32_t>(stroke.bottom()) - 1);
    const RowSpan rows = {first, roll(first + 1, static_cast<int32_t>(stroke.bottom()))};
    int32_t next = rows.top;
    int64_t runs = 0;
    stroke.ForEachRun(rows, [&](ColumnSpan span, RowSpan run) {
      ASSERT_EQ(run.top, next);
      ASSERT_FALSE(run.empty());
      for (int32_t row = run.top; row < run.bottom; ++row) {
        ASSERT_EQ(std::pair(span.left, span.right), std::pair(stroke.ColumnsAt(row).left, stroke.ColumnsAt(row).right));
      }
      next = run.bottom;
      ++runs;
    });
    // Catches runs that stop early, and also the case where none came, which the checks inside the
    // callback would miss.
    EXPECT_EQ(next, rows.bottom);
    EXPECT_LE(runs, stroke.MostRuns(rows)) << round;
  }
}

// Both rings go round the same way, so a winding count would fill the hole. Row 1 is crossed at 1,
// 3, 5 and 7, which paints columns 1 to 2 and 5 to 6.
TEST(PathScanner, FillsByTheEvenOddRule) {
  const DevicePath rings =
      Path(kFilled, {{{1, 0}, {7, 0}, {7, 4}, {1, 4}, {1, 0}}, {{3, 1}, {5, 1}, {5, 3}, {3, 3}, {3, 1}}});
  EXPECT_EQ(Scan(rings).Picture({8, 5}),
            ".oooooo.\n"
            ".oo..oo.\n"
            ".oo..oo.\n"
            ".oooooo.\n"
            "........\n");
}

// At 300 dpi six dots make a pixel, so all points lie on row 1 between columns 1 and 5. No segment
// crosses a row, yet the row has to be painted.
TEST(PathScanner, AFlatPolygonStillCoversARow) {
  const DevicePath flat = Path(kFilled, {{{12, 6}, {30, 6}, {6, 6}, {12, 6}}});
  EXPECT_EQ(Scan(flat, {300, 300}).Picture({6, 3}), "......\n.oooo.\n......\n");
}

// A pen of 3 round y = 2 covers rows 1 to 3. Lengthwise nothing is added: the columns are 1 to 4,
// from the first point up to the second.
TEST(PathScanner, AStrokeEndsSquareAtItsPoints) {
  EXPECT_EQ(Scan(LinePath({{1, 2}, {5, 2}, 3}, kBrush, kBlack)).Picture({6, 5}),
            "......\n.####.\n.####.\n.####.\n......\n");
}

// 360 dots are 120 columns but 60 rows, so the line moves two columns a row and is at 2 * 59 = 118
// in the last one.
TEST(PathScanner, ASlopeEndsAtItsVertexWhenResolutionsDiffer) {
  Coats coats = Scan(LinePath({{0, 0}, {360, 360}, 6}, kBrush, kBlack), {600, 300});
  EXPECT_NE(coats.At(60, 30), 0);
  EXPECT_NE(coats.At(118, 59), 0);
}

TEST(PathScanner, APathFarOffThePageIsCut) {
  constexpr int32_t kFar = INT32_MAX;
  // At the higher resolution INT32_MAX dots are about 5.7 billion pixels, too many for 32 bits, so
  // the cut has to be made before the coordinates are narrowed.
  for (const Resolution dpi : {Resolution{300, 300}, {4799, 4800}}) {
    const DevicePath huge = Path(kFilled, {{{-kFar, -kFar}, {kFar, -kFar}, {0, kFar}, {-kFar, -kFar}}});
    EXPECT_EQ(std::ranges::count(Scan(huge, dpi, 8).pixels, kFillMark), kPage.width * kPage.height);
    EXPECT_EQ(std::ranges::count(Scan(LinePath({{-kFar, -9}, {kFar, 9}, kFar}, kBrush, kBlack), dpi).pixels, 0), 0);
  }
  // Here the ends are a million pixels away, and cutting the line must not shift it off the page's
  // diagonal.
  Coats diagonal = Scan(LinePath({{-6'000'000, -6'000'000}, {6'000'000, 6'000'000}, 12}, kBrush, kBlack), {300, 300});
  for (int y = 0; y < kPage.height; ++y) EXPECT_NE(diagonal.At(y, y), 0) << y;
}

TEST(DevicePath, IsBuiltClosedAndBoxed) {
  BeginPath({10, 20}, {.pen_width = 5});
  AddPathPoint({30, 20}, true, false);
  AddPathPoint({30, 60}, false, false);
  ClosePath(true);
  const std::optional<FinishedPath> finished = EndPath();
  ASSERT_TRUE(finished);
  // The points span 10 to 30 and 20 to 60. The pen of 5 adds 5 / 2 = 2 before the start and 5 to
  // each size, which gives 8, 18, 25 and 45.
  EXPECT_EQ(finished->box, (Rect{8, 18, 25, 45}));
  EXPECT_TRUE(finished->path.header.fillable);
  ASSERT_EQ(CountSubpaths(finished->path), 1u);
  const SubpathInfo info = *GetSubpathInfo(finished->path, 0);
  EXPECT_TRUE(info.closed);
  // The first segment and the closing one are drawn; the one between was added undrawn and counts
  // as a move.
  EXPECT_EQ(info.drawn_segments, 2u);
  EXPECT_EQ(info.moves, 1u);
  // EndPath has taken the path away, so there is nothing left to add to or to end.
  EXPECT_FALSE(AddPathPoint({}, true, false));
  EXPECT_FALSE(EndPath());
}

}  // namespace
}  // namespace kvx
