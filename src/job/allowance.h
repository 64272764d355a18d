// Keeps what a page holds in proportion to the bytes that the job spent on it.
#pragma once

#include <cstddef>

namespace kvx {

// At the start of every page.
void ResetPageAllowance();

// Asked before anything is kept until the end of the page. A refusal has stopped the job as too complex.
[[nodiscard]] bool ChargePageMemory(size_t bytes);

}  // namespace kvx
