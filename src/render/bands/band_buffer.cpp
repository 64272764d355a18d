#include "render/bands/band_buffer.h"

#include <algorithm>
#include <new>

#include "runtime/large_buffer.h"

namespace kvx {
namespace {

constexpr size_t kDefaultBandBytes = 5 << 20;
constexpr size_t kSmallestBandBytes = 124'800;

struct BandBuffer {
  size_t band_bytes = kDefaultBandBytes;
  LargeBuffer planes;
  LargeBuffer host_rows;
};

BandBuffer memory;

uint8_t* AtLeast(LargeBuffer& buffer, size_t size) {
  if (size > buffer.size()) {
    buffer = {};
    buffer = LargeBuffer(size);
  }
  return buffer.data();
}

}  // namespace

void SetBandBufferSize(uint32_t bytes) {
  memory = {.band_bytes = bytes == 0 ? kDefaultBandBytes : std::max<size_t>(bytes, kSmallestBandBytes)};
}

bool AllocBandBuffer() {
  try {
    AtLeast(memory.planes, memory.band_bytes);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool HasBandBuffer() { return memory.planes.size() > 0; }

void FreeBandBuffer() { memory = {.band_bytes = memory.band_bytes}; }

size_t BandBufferSize() { return memory.band_bytes; }

uint8_t* BandPlanesBuffer(size_t bytes) { return AtLeast(memory.planes, bytes); }

uint8_t* HostRowsBuffer(size_t bytes) {
  if (bytes > memory.host_rows.size()) {
    AtLeast(memory.host_rows, bytes);
    memory.host_rows.ExpectDenseUse();
  }
  return memory.host_rows.data();
}

void ExpectDenseBands() { memory.planes.ExpectDenseUse(); }

}  // namespace kvx
