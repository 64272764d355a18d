#include "render/blit/wide_instructions.h"

namespace kvx {
namespace {

struct WideInstructions {
  bool allowed = true;
};

WideInstructions wide;

bool ProcessorHasThem() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool present = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                              __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni");
  return present;
#else
  return false;
#endif
}

}  // namespace

bool HasWideInstructions() { return wide.allowed && ProcessorHasThem(); }

void AllowWideInstructions(bool allowed) { wide = {.allowed = allowed}; }

}  // namespace kvx
