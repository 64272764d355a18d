// The input is a print job.
#include "printing.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const std::string_view job(data, size);
  kvx::fuzz::Dice dice(job);
  kvx::fuzz::PrintAndCompare(job, dice);
  return 0;
}
