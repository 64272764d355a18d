/*
 * Gates the vector loops by two tests, the width limit set at run time and the processor's own
 * features; the features are probed once and cached, while a new limit counts from the next call.
 */
#include "render/blit/wide_instructions.h"

namespace kvx {
namespace {

struct WideInstructions {
  int32_t widest = 512;
};

WideInstructions wide;

#if defined(__x86_64__) && defined(__GNUC__) && !defined(KVX_NO_WIDE_INSTRUCTIONS)
bool ProcessorHasAvx512() {
  // All four, since the 512-bit transposes are compiled for this whole set.
  static const bool present = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                              __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni");
  return present;
}

bool ProcessorHasAvx2() {
  static const bool present = __builtin_cpu_supports("avx2");
  return present;
}
#else
bool ProcessorHasAvx512() { return false; }
bool ProcessorHasAvx2() { return false; }
#endif

}  // namespace

bool HasWideInstructions() { return wide.widest >= 512 && ProcessorHasAvx512(); }

bool HasAvx2() { return wide.widest >= 256 && ProcessorHasAvx2(); }

void LimitVectorBits(int32_t bits) { wide = {.widest = bits}; }

}  // namespace kvx
