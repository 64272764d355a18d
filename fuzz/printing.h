// Prints a fuzzer's job, and checks what must hold for any job.
#pragma once

#include <string_view>

#include "harness.h"

namespace kvx::fuzz {

// Prints it twice on one device: first plainly, then in other writes and bands, to another kind of host and after a
// part of itself. The pages and the status must be the same, and neither run may leave a file.
void PrintAndCompare(std::string_view job, Dice& dice);

}  // namespace kvx::fuzz
