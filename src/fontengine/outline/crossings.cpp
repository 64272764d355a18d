/*
 * Reduces edges to one crossing per sampled row, then fills a whole path at once. EdgeToCrossings
 * may be given the edges in whatever order; FillSpans sorts the gathered crossings by row and
 * FillRow walks each row from left to right. Paths must arrive closed, because a span is inked
 * only where the winding leaves the inside again.
 */
#include "fontengine/outline/crossings.h"

#include <algorithm>
#include <numeric>

#include "fontengine/matrix.h"

namespace kvx {
namespace {

constexpr int64_t kPixel = 256;

// The first row whose sample lies at or below y.
constexpr int64_t FirstRowFrom(int64_t y) { return (y + kPixel / 2 + kPixel - 1) >> 8; }

}  // namespace

int64_t CrossingBuffer::EdgeToCrossings(EdgePoint from, EdgePoint to) {
  const int8_t winding = from.y < to.y ? 1 : -1;
  if (winding < 0) std::swap(from, to);

  const Rect& frame = bitmap_.frame();
  // Rows run up to, but not including, the one where the lower end's turn begins, so an end shared
  // by two edges counts once: y from 0 to 256 gives row 1 alone. A level edge has no rows and
  // never reaches the division.
  const int64_t first_row = FirstRowFrom(from.y);
  const int64_t begin = std::max<int64_t>(first_row, frame.y);
  const int64_t end = std::min(FirstRowFrom(to.y), frame.bottom());
  if (begin >= end) return 0;

  const Fixed slope = (to.x - from.x) * kFixedOne / (to.y - from.y);
  const int64_t to_first_sample = first_row * kPixel - kPixel / 2 - from.y;
  Fixed x = from.x * kPixel + (to_first_sample * slope >> 8) + (begin - first_row) * slope;
  for (int64_t row = begin; row < end; ++row, x += slope) {
    // The low 16 bits read as signed give the offset from the rounded column: a fraction of 0.75
    // rounds up and leaves -16.
    const auto lean = static_cast<int8_t>(static_cast<int16_t>(x) >> 10);
    crossings_.push_back({static_cast<int32_t>(row - frame.y), Saturate(RoundFixed(x) - frame.x), winding, lean});
  }
  return end - begin;
}

int64_t CrossingBuffer::FillSpans(QX1FillRule rule) {
  if (crossings_.empty()) return 0;
  const auto [top, bottom] = std::ranges::minmax(crossings_, {}, &Crossing::row);
  const int32_t top_row = top.row;
  const auto bucket = [&](const Crossing& crossing) { return static_cast<size_t>(crossing.row - top_row); };

  // A counting sort by row, which turns each row's end into its start.
  std::vector<uint32_t> starts(bucket(bottom) + 2);
  // Rows 5, 5 and 7 count as 2, 0, 1, 0, sum to 2, 2, 3, 3 and become the starts 0, 2, 2, 3. The
  // extra bucket marks the end of the last row.
  for (const Crossing& crossing : crossings_) ++starts[bucket(crossing)];
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  std::vector<Crossing> by_row(crossings_.size());
  for (const Crossing& crossing : crossings_) by_row[--starts[bucket(crossing)]] = crossing;
  crossings_.clear();

  for (size_t row = 0; row + 1 < starts.size(); ++row) {
    FillRow(std::span(by_row).subspan(starts[row], starts[row + 1] - starts[row]), rule);
  }
  return std::ssize(starts);
}

void CrossingBuffer::FillRow(std::span<Crossing> crossings, QX1FillRule rule) {
  std::ranges::sort(crossings, {}, &Crossing::column);
  const int inside_bits = rule == QX1FillRule::kEvenOdd ? 1 : ~0;
  int winding = 0;
  int64_t span_start = 0;

  for (auto next = crossings.begin(); next != crossings.end();) {
    const int32_t row = next->row;
    const int64_t column = next->column;
    const bool was_inside = winding & inside_bits;
    int lean = 0;
    for (; next != crossings.end() && next->column == column; ++next) {
      winding += next->winding;
      lean += next->lean;
    }

    if (winding & inside_bits) {
      if (!was_inside) span_start = column;
    } else if (was_inside) {
      bitmap_.InkSpan(row, span_start, column + style_.smear);
    } else if (style_.dropout_control) {
      // The stroke began and ended within one column; the sum of its leans tells on which side of
      // the column's left edge it mostly lies.
      const int64_t pixel = lean < 0 ? column - 1 : column;
      bitmap_.InkSpan(row, pixel, pixel + 1 + style_.smear);
    }
  }
}

}  // namespace kvx
