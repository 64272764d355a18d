// Hands out things that lie on rows of a page as a sweep from top to bottom reaches them.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "render/bands/band.h"

namespace kvx {

class RowSweep {
 public:
  RowSweep() = default;
  // Things are known by their index in `spans`, which lie within a page. Those without rows are never reached.
  explicit RowSweep(std::vector<RowSpan> spans);

  RowSpan rows(uint32_t index) const { return spans_[index]; }

  // The things not yet handed out that start above `end_row`.
  std::span<const uint32_t> Advance(int32_t end_row) {
    const size_t first = next_;
    while (NextTop() < end_row) ++next_;
    return std::span(order_).subspan(first, next_ - first);
  }

  // The row at which the next thing starts.
  int32_t NextTop() const {
    return next_ < order_.size() ? spans_[order_[next_]].top : std::numeric_limits<int32_t>::max();
  }

  void Rewind() { next_ = 0; }

 private:
  std::vector<RowSpan> spans_;
  std::vector<uint32_t> order_;
  size_t next_ = 0;
};

}  // namespace kvx
