#include "render/bands/band_buffer.h"

#include <algorithm>
#include <memory>
#include <new>

namespace kvx {
namespace {

constexpr size_t kDefaultBandBytes = 5 << 20;
constexpr size_t kSmallestBandBytes = 124'800;

// Never initialised: memory that a page does not draw on is not touched, and costs nothing.
class Block {
 public:
  bool allocated() const { return bytes_ != nullptr; }

  uint8_t* AtLeast(size_t size) {
    if (size > size_) {
      *this = {};
      bytes_ = std::make_unique_for_overwrite<uint8_t[]>(size);
      size_ = size;
    }
    return bytes_.get();
  }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  size_t size_ = 0;
};

struct BandMemory {
  size_t band_bytes = kDefaultBandBytes;
  Block planes;
  Block host_rows;
};

BandMemory memory;

}  // namespace

void SetBandBufferSize(uint32_t bytes) {
  memory = {.band_bytes = bytes == 0 ? kDefaultBandBytes : std::max<size_t>(bytes, kSmallestBandBytes)};
}

bool AllocBandBuffer() {
  try {
    memory.planes.AtLeast(memory.band_bytes);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool HasBandBuffer() { return memory.planes.allocated(); }

void FreeBandBuffer() { memory = {.band_bytes = memory.band_bytes}; }

size_t BandBufferSize() { return memory.band_bytes; }

uint8_t* BandPlanesBuffer(size_t bytes) { return memory.planes.AtLeast(bytes); }

uint8_t* HostRowsBuffer(size_t bytes) { return memory.host_rows.AtLeast(bytes); }

}  // namespace kvx
