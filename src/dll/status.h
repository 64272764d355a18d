// The status and message that are kept for DriverGetErrorText.
#pragma once

#include <cstddef>
#include <string_view>

#include "kvx/driver.h"

namespace kvx {

inline constexpr size_t kMaxStatusMessage = 255;

// Returns the status. A longer message is cut; nothing is allocated, so that keeping a failure cannot fail.
DriverStatus KeepStatus(DriverStatus status, std::string_view message = {});
// The message of an earlier failure stays.
void KeepAborted();
// Replaces the message, and leaves the status.
void NoteAbortLocation(int line, const char* file);

// Valid until something else is kept.
const char* GetErrorText();

}  // namespace kvx
