// Small jobs that between them reach every part of the library. Every page has ink.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/truetype_builder.h"

namespace kvx::test {

struct SampleJob {
  std::string name;
  std::string data;
  bool colour = true;  // whether the host takes it
};
inline std::ostream& operator<<(std::ostream& out, const SampleJob& job) { return out << job.name; }

// Each seed gives the jobs other IDs, names, sizes and colours.
std::vector<SampleJob> SampleJobs(int seed = 0);

// With 'A' and 'B'.
TrueTypeBuilder SampleTrueType();

}  // namespace kvx::test
