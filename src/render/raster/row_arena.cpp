#include "render/raster/row_arena.h"

#include <utility>

#include "runtime/fixed_point.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// Enough for a logo; a page that needs more is likely to need much more.
constexpr size_t kFirstBlockBytes = limits::kMegabyte / 4;
constexpr size_t kBlockBytes = 4 * limits::kMegabyte;

static_assert(limits::kRasterSide / 8 <= kFirstBlockBytes);

}  // namespace

void* RowArena::Take(size_t size) {
  size = RoundUp(size, kAlignment);
  if (spare_.size() < size) {
    if (blocks_.empty()) {
      blocks_.emplace_back(kFirstBlockBytes);
    } else if (blocks_in_use_ == blocks_.size()) {
      blocks_.emplace_back(kBlockBytes).ExpectDenseUse();
    }
    const LargeBuffer& block = blocks_[blocks_in_use_++];
    spare_ = {block.data(), block.size()};
  }
  return std::exchange(spare_, spare_.subspan(size)).data();
}

void RowArena::Rewind() {
  blocks_in_use_ = 0;
  spare_ = {};
}

}  // namespace kvx
