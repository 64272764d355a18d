#include "job/resource_data.h"

#include <utility>

#include "job/input.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// What the containers that lead to a block take, roughly.
constexpr int64_t kBlockOverhead = 192;

int64_t bytes_alive = 0;

struct CountedBlock {
  explicit CountedBlock(ByteVector contents) : bytes(std::move(contents)) { bytes_alive += Cost(bytes); }
  ~CountedBlock() { bytes_alive -= Cost(bytes); }
  CountedBlock(const CountedBlock&) = delete;
  CountedBlock& operator=(const CountedBlock&) = delete;

  static int64_t Cost(const ByteVector& contents) { return std::ssize(contents) + kBlockOverhead; }

  const ByteVector bytes;
};

}  // namespace

ResourceData MakeResourceData(ByteVector bytes) {
  if (bytes_alive + CountedBlock::Cost(bytes) > limits::kResourceBytes + HostBytesRead()) return nullptr;
  const auto block = std::make_shared<CountedBlock>(std::move(bytes));
  return {block, &block->bytes};
}

}  // namespace kvx
