/*
 * Sorts spans by top row once, so that a sweep only has to move a cursor forward. Equal tops keep
 * their index order.
 */
#include "render/bands/row_sweep.h"

#include <numeric>
#include <utility>

namespace kvx {

// A counting sort by top row.
RowSweep::RowSweep(std::vector<RowSpan> spans) : spans_(std::move(spans)) {
  RowSpan tops;
  for (const RowSpan span : spans_) {
    if (!span.empty()) tops = Unite(tops, {span.top, span.top + 1});
  }
  const auto bucket = [&](RowSpan span) { return static_cast<size_t>(span.top - tops.top); };

  // Tops 5, 3, 5 give starts of 0, 1, 1, 3 after the sum, and the order 1, 0, 2.
  std::vector<uint32_t> starts(static_cast<size_t>(tops.count()) + 1);
  for (const RowSpan span : spans_) {
    if (!span.empty()) ++starts[bucket(span) + 1];
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());

  order_.resize(starts.back());
  for (uint32_t index = 0; index < spans_.size(); ++index) {
    if (!spans_[index].empty()) order_[starts[bucket(spans_[index])]++] = index;
  }
}

}  // namespace kvx
