/*
 * Wraps downloaded bytes in counted blocks and hands them out as shared pointers. A block adds its
 * cost to a running total when made and takes it off when its last user lets go. MakeResourceData
 * compares that total with a limit that grows with the host's bytes.
 */
#include "job/resource_data.h"

#include <utility>

#include "job/allowance.h"
#include "job/input.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// What the containers that lead to a block take, roughly.
constexpr int64_t kBlockOverhead = 192;

int64_t bytes_alive = 0;

struct CountedBlock {
  // The cost is taken from the member, not from the parameter, which has been moved from by then;
  // this needs bytes to be declared before cost.
  CountedBlock(ByteVector contents, int64_t bookkeeping) : bytes(std::move(contents)), cost(Cost(bytes, bookkeeping)) {
    bytes_alive += cost;
  }
  ~CountedBlock() { bytes_alive -= cost; }
  // A copy would take off a cost that it had never added.
  CountedBlock(const CountedBlock&) = delete;
  CountedBlock& operator=(const CountedBlock&) = delete;

  static int64_t Cost(const ByteVector& contents, int64_t bookkeeping) {
    return std::ssize(contents) + kBlockOverhead + bookkeeping;
  }

  const ByteVector bytes;
  const int64_t cost;
};

}  // namespace

ResourceData MakeResourceData(ByteVector bytes, int64_t bookkeeping) {
  if (bytes_alive + CountedBlock::Cost(bytes, bookkeeping) > limits::kResourceBytes + HostBytesRead()) {
    ReportTooComplex();
    return nullptr;
  }
  const auto block = std::make_shared<CountedBlock>(std::move(bytes), bookkeeping);
  // Points at the bytes but shares ownership of the whole block, so the destructor runs, and the
  // cost comes off, with the last user.
  return {block, &block->bytes};
}

}  // namespace kvx
