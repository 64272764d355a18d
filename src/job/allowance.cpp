/*
 * Counts page memory, work and drawing against limits that grow with the bytes read from the host.
 * The three Charge functions work out their limit and share one helper, which adds the amount and
 * stops the job once the limit is passed. Memory starts again with each page, while work and
 * drawing run on from page to page until NotePageDone sees new host bytes.
 */
#include "job/allowance.h"

#include <algorithm>

#include "job/input.h"
#include "runtime/errors.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

struct Allowance {
  int64_t page_start = 0;  // in bytes from the host
  uint64_t memory_used = 0;

  uint64_t work_done = 0;
  uint64_t drawing_done = 0;
  uint64_t drawing_before_page = 0;
  int64_t last_page_end = 0;  // in bytes from the host
};

Allowance allowance;

bool Charge(uint64_t& used, uint64_t amount, uint64_t limit) {
  // The amount counts even when refused, so the counter stays over the limit. Capping it keeps the
  // sum from wrapping: under a limit of 100, a huge demand adds 101, which is still too much.
  used += std::min(amount, limit + 1);
  if (used > limit) ReportTooComplex();
  return used <= limit;
}

}  // namespace

void ReportTooComplex() {
  if (ErrorStatus() == 0) ReportError(ErrorCode::kDocumentTooComplex);
}

void ResetJobAllowance() { allowance = {}; }

void ResetPageAllowance() {
  allowance.page_start = HostBytesRead();
  allowance.memory_used = 0;
  allowance.drawing_before_page = allowance.drawing_done;
}

void NotePageDone() {
  if (HostBytesRead() > allowance.last_page_end) allowance.work_done = allowance.drawing_done = 0;
  allowance.last_page_end = HostBytesRead();
  // A page costs work in itself, so that even empty pages use up the allowance.
  allowance.work_done += limits::kWorkPerPage;
}

void NoteNextCopy() { allowance.drawing_done = allowance.drawing_before_page; }

bool ChargePageMemory(size_t bytes) {
  const int64_t earned = (HostBytesRead() - allowance.page_start) * limits::kPageBytesPerJobByte;
  return Charge(allowance.memory_used, bytes, limits::kPageBytes + earned);
}

// Stops at zero, since an unsigned count would wrap to a huge one.
void RefundPageMemory(size_t bytes) { allowance.memory_used -= std::min<uint64_t>(bytes, allowance.memory_used); }

bool ChargeWork(uint64_t units) {
  return Charge(allowance.work_done, units, limits::kWork + HostBytesRead() * limits::kWorkPerJobByte);
}

bool ChargeDrawing(uint64_t units) {
  return Charge(allowance.drawing_done, units, limits::kDrawing + HostBytesRead() * limits::kDrawingPerJobByte);
}

}  // namespace kvx
