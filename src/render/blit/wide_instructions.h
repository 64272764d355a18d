// Whether the processor has the wide vector instructions that some inner loops take when they can. Each such loop has a
// plain twin that gives the same bits on any processor.
#pragma once

namespace kvx {

// 512-bit registers with byte permutes and affine transforms over GF(2).
bool HasWideInstructions();

// Lets the plain loops be tested beside the wide ones. Allowed by default.
void AllowWideInstructions(bool allowed);

}  // namespace kvx
