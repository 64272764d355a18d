#include "job/allowance.h"

#include <utility>

#include "job/input.h"
#include "runtime/budget.h"
#include "runtime/errors.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

struct PageAllowance {
  Budget memory{limits::kPageBytes};
  int64_t credited_job_bytes = 0;
};

PageAllowance allowance;

}  // namespace

void ResetPageAllowance() { allowance = {.credited_job_bytes = HostBytesRead()}; }

bool ChargePageMemory(size_t bytes) {
  const int64_t job_bytes = HostBytesRead();
  allowance.memory.Earn((job_bytes - std::exchange(allowance.credited_job_bytes, job_bytes)) *
                        limits::kPageBytesPerJobByte);
  if (allowance.memory.Spend(bytes)) return true;
  ReportError(ErrorCode::kDocumentTooComplex);
  return false;
}

}  // namespace kvx
