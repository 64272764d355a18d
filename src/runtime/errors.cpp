/*
 * Holds the job's error state in a single word and derives its text from that word on demand.
 * ReportError stores the code and then logs, while FatalError leaves the word alone and ends the
 * process.
 */
#include "runtime/errors.h"

#include <array>
#include <cstdlib>
#include <new>
#include <string>

#include "runtime/files.h"
#include "runtime/log.h"

namespace kvx {
namespace {

// A text's position is its code, so rows must keep their places: kOutOfMemory is 17, the last row.
constexpr std::array<std::string_view, 18> kErrorMessageTable = {
    "",
    "Cannot open source",
    "Cannot initialize printer",
    "Invalid escape sequence",
    "Macro control not supported",
    "Macro ID not supported",
    "Transparent mode not supported",
    "Text wrap not supported",
    "Font control not supported",
    "Illegal object",
    "Document too complex",
    "Too many fonts - HPEM",
    "Cannot lock font",
    "LaserJet font not found",
    "Cannot create device context",
    "Esc*F unsupported mode: 3.",
    "Unable to Load Font.",
    "Out of memory.",
};

uint16_t error_status = 0;

}  // namespace

uint16_t ErrorStatus() { return error_status; }
void SetErrorStatus(uint16_t status) { error_status = status; }

void ReportError(ErrorCode code) noexcept {
  // Set before logging, since ReportedErrorText reads it and the job must stop even when logging
  // runs out of memory.
  error_status = static_cast<uint16_t>(code) | kErrorReported;
  try {
    LogError(ReportedErrorText());
    HPLibError(ReportedErrorText());
  } catch (const std::bad_alloc&) {
    // The job has stopped all the same; only the log line is lost.
  }
}

std::string_view ReportedErrorText() {
  // 0x211 gives row 17; kErrorHostCancelled becomes 0xFDFF, which the bounds check keeps out of
  // the table.
  const size_t code = error_status & ~kErrorReported;
  return code < kErrorMessageTable.size() ? kErrorMessageTable[code] : "";
}

void FatalError(std::string_view text) {
  if (const FileHandle file = FileOpen("FatalErr.txt", "a")) {
    FilePuts(std::string("Fatal Error :: ").append(text).append("\n"), *file);
  }
  MessageBoxOrLog(text, "Fatal Error");
  std::exit(1);
}

}  // namespace kvx
