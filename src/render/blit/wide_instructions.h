// Whether the processor has the wider vector instructions that some inner loops take when they can. Each such loop has
// twins for the 128-bit registers that every 64-bit x86 processor has and for plain words, which give the same bits.
#pragma once

#include <cstdint>

namespace kvx {

// 512-bit registers with byte permutes and affine transforms over GF(2).
bool HasWideInstructions();

// 256-bit registers of integers.
bool HasAvx2();

// Lets the narrower loops be tested beside the wide ones: no register wider than `bits` (128, 256 or 512) is used
// after it. 512 by default; a library built without the wider instructions never uses them.
void LimitVectorBits(int32_t bits);

}  // namespace kvx
