// Holds the bytes of a page's raster rows. The next page uses the same memory again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/bytes.h"
#include "runtime/large_buffer.h"

namespace kvx {

class RowArena {
 public:
  // A copy of one plane row, which lasts until the arena is rewound or destroyed.
  const uint8_t* Keep(Bytes row);
  void Rewind();

 private:
  std::vector<LargeBuffer> blocks_;
  size_t blocks_in_use_ = 0;
  std::span<uint8_t> spare_;  // what is left of the last block in use
};

}  // namespace kvx
