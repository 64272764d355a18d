// Holds a page's raster rows. The next page uses the same memory again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "runtime/large_buffer.h"

namespace kvx {

class RowArena {
 public:
  // A copy of one row's bytes or plane records, which lasts until the arena is rewound or destroyed.
  template <typename T>
  T* Keep(std::span<const T> items) {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= kAlignment);
    T* const kept = static_cast<T*>(Take(items.size_bytes()));
    std::uninitialized_copy(items.begin(), items.end(), kept);
    return kept;
  }

  void Rewind();

 private:
  static constexpr size_t kAlignment = 8;

  void* Take(size_t size);

  std::vector<LargeBuffer> blocks_;
  size_t blocks_in_use_ = 0;
  std::span<uint8_t> spare_;  // what is left of the last block in use
};

}  // namespace kvx
