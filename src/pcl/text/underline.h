// Underlining: one rule from where it began on the line to where the cursor leaves it.
#pragma once

#include <cstdint>

namespace kvx {

void ResetUnderline();

// 0 fixed, 3 floating, 1 off.
void PclSetUnderline(int32_t mode);

// Before the cursor advances along the line.
void PclUnderlineStart();
// Before it leaves the line.
void PclFlushUnderline();

}  // namespace kvx
