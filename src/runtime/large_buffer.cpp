/*
 * Reserves uninitialised memory with an aligned start, and passes on the hint about its use.
 */
#include "runtime/large_buffer.h"

#include "platform/platform.h"

namespace kvx {

LargeBuffer::LargeBuffer(size_t size) {
  const size_t alignment = size < platform::kLargePageBytes ? alignof(std::max_align_t) : platform::kLargePageBytes;
  // The extra room covers any shift of the start, so std::align cannot fail; storage_ keeps the
  // original pointer for freeing.
  size_t room = size + alignment;
  storage_ = std::make_unique_for_overwrite<uint8_t[]>(room);
  void* start = storage_.get();
  bytes_ = {static_cast<uint8_t*>(std::align(alignment, size, start, room)), size};
}

void LargeBuffer::ExpectDenseUse() const { platform::PreferLargePages(data(), size()); }

}  // namespace kvx
