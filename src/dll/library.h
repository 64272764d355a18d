// The start of the library at the host's first DriverInit, and its shutdown.
#pragma once

#include <optional>
#include <string>

#include "kvx/driver.h"

namespace kvx {

struct StartFailure {
  DriverStatus status;
  std::string message;
};

// Does nothing once the library has started. After a failure the next call tries again. Each start takes the
// directories of its parameters, but the band-buffer size only the first that succeeds.
std::optional<StartFailure> StartLibrary(const HostParams& params);
void ShutdownLibrary();

}  // namespace kvx
