#include "dll/status.h"

#include <array>

#include "runtime/text.h"

namespace kvx {
namespace {

struct Kept {
  DriverStatus status = KVX_NOT_INITIALISED;
  std::array<char, kMaxStatusMessage + 1> message{};
};

Kept kept;

}  // namespace

DriverStatus KeepStatus(DriverStatus status, std::string_view message) {
  kept = {status};
  message.copy(kept.message.data(), kMaxStatusMessage);
  return status;
}

void KeepAborted() { kept.status = KVX_JOB_FAILED; }

void NoteAbortLocation(int line, const char* file) {
  KeepStatus(kept.status, Format("Aborted from line %d, file %s :: ", line, file));
}

const char* GetErrorText() {
  if (kept.status == KVX_OK) return "No known error";
  return kept.message.front() != '\0' ? kept.message.data() : "Undefined error";
}

}  // namespace kvx
