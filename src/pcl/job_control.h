// The skeleton of the interpreter: what happens, and in which order, as the library, a job and a page begin and end.
#pragma once

#include <cstdint>

#include "runtime/bytes.h"

namespace kvx {

// After the settings have their paths. PJL mode stays as the last job left it, also across a restart.
void StartInterpreter(uint32_t band_bytes);
void ShutdownInterpreter();

// Also begins the first page. False when there are no fonts or an error was reported.
[[nodiscard]] bool BeginPclJob(uint32_t job_flags);

// Interprets as much as it can, delivering the pages that end, and keeps the rest for the next call. Once an error or
// the host has stopped the job, all data is discarded.
void RunMainLoop(Bytes data, bool data_ended);

// Lets go of all that the job holds, however far it came. Safe at any time.
void EndPclJob();

}  // namespace kvx
