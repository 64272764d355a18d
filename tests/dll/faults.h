// Makes memory and files fail on cue. This program replaces operator new, and the linker routes the library's stdio
// calls through it, so the library itself needs no seam.
#pragma once

#include <cstdint>
#include <ostream>

namespace kvx::test {

enum class Resource {
  kMemory,   // operator new
  kWriting,  // opening a file for writing; writing, flushing and closing it
  kReading,  // opening a file for reading; reading it
};
std::ostream& operator<<(std::ostream& out, Resource resource);

struct Fault {
  Resource resource = Resource::kMemory;
  bool lasting = false;  // whether the later calls fail too
  int64_t call = 0;      // the first to fail, from 0
};
std::ostream& operator<<(std::ostream& out, const Fault& fault);

// The fault holds, and calls are counted, while this exists.
class ScopedFault {
 public:
  explicit ScopedFault(const Fault& fault);
  ~ScopedFault();
  ScopedFault(const ScopedFault&) = delete;
  ScopedFault& operator=(const ScopedFault&) = delete;
};

// Whether the last fault was reached.
bool FaultStruck();

// What the process holds.
struct Holdings {
  int64_t heap_blocks = 0;
  int64_t heap_bytes = 0;
  int64_t open_files = 0;
};
Holdings CurrentHoldings();

}  // namespace kvx::test
