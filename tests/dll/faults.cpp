/*
 * Decides for each allocation and wrapped stdio call whether it fails, and keeps the tally of what
 * is held. Both routes ask Fails, which compares the call with the one armed fault and counts it
 * if the resource matches. Calls that go through reach malloc or the real stdio function, and the
 * holdings follow their success. ScopedFault arms and disarms the injector, while its record of
 * having struck stays readable until the next fault is armed.
 */
#include "dll/faults.h"

#include <malloc.h>
#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

namespace kvx::test {
namespace {

struct Injector {
  std::optional<Fault> fault;
  int64_t calls = 0;
  bool struck = false;
};

// Constant initialisation matters because operator new can run in the static initialisers of other
// files, before dynamic initialisation would reach these.
constinit Injector injector;
constinit Holdings holdings;

// With call = 2, calls 0 and 1 pass and call 2 fails; call 3 and later ones fail only if the fault
// is lasting. Calls on another resource are not counted.
bool Fails(Resource resource) {
  if (!injector.fault || injector.fault->resource != resource) return false;
  const int64_t call = injector.calls++;
  if (call < injector.fault->call || (injector.struck && !injector.fault->lasting)) return false;
  injector.struck = true;
  errno = resource == Resource::kMemory ? ENOMEM : EIO;
  return true;
}

void* TryAllocate(size_t size) {
  void* block = Fails(Resource::kMemory) ? nullptr : std::malloc(size);
  if (!block) return nullptr;
  ++holdings.heap_blocks;
  // The usable size may exceed the request, but Release can ask for the same figure again, so no
  // size has to be stored.
  holdings.heap_bytes += static_cast<int64_t>(malloc_usable_size(block));
  return block;
}

void* Allocate(size_t size) {
  if (void* block = TryAllocate(size)) return block;
  throw std::bad_alloc();
}

void Release(void* block) {
  if (!block) return;
  --holdings.heap_blocks;
  holdings.heap_bytes -= static_cast<int64_t>(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Resource resource) {
  // In the order of the enumerators. These also become test name suffixes, so they must stay
  // alphanumeric.
  constexpr const char* kNames[] = {"Allocation", "Write", "Read"};
  return out << kNames[static_cast<int>(resource)];
}

std::ostream& operator<<(std::ostream& out, const Fault& fault) {
  return out << fault.resource << ' ' << fault.call << (fault.lasting ? " and all later ones" : "");
}

// Replacing the whole injector restarts the count and clears struck; the destructor drops just the
// fault, so FaultStruck still answers afterwards.
ScopedFault::ScopedFault(const Fault& fault) { injector = {.fault = fault}; }
ScopedFault::~ScopedFault() { injector.fault.reset(); }

bool FaultStruck() { return injector.struck; }
Holdings CurrentHoldings() { return holdings; }

extern "C" {

std::FILE* __real_fopen(const char* path, const char* mode);
size_t __real_fread(void* data, size_t size, size_t count, std::FILE* file);
size_t __real_fwrite(const void* data, size_t size, size_t count, std::FILE* file);
int __real_fflush(std::FILE* file);
int __real_fclose(std::FILE* file);

std::FILE* __wrap_fopen(const char* path, const char* mode) {
  // Decided before the real call, so a failed open neither creates nor truncates a file.
  if (Fails(mode[0] == 'r' ? Resource::kReading : Resource::kWriting)) return nullptr;
  std::FILE* file = __real_fopen(path, mode);
  if (file) ++holdings.open_files;
  return file;
}

size_t __wrap_fread(void* data, size_t size, size_t count, std::FILE* file) {
  return Fails(Resource::kReading) ? 0 : __real_fread(data, size, count, file);
}

// As on a full disk, a part gets through.
size_t __wrap_fwrite(const void* data, size_t size, size_t count, std::FILE* file) {
  if (!Fails(Resource::kWriting)) return __real_fwrite(data, size, count, file);
  // Half the bytes go out, but only whole items are reported: 3 items of 4 bytes write 6 bytes and
  // return 1.
  return __real_fwrite(data, 1, size * count / 2, file) / size;
}

int __wrap_fflush(std::FILE* file) { return Fails(Resource::kWriting) ? EOF : __real_fflush(file); }

// A failure loses what was still buffered.
int __wrap_fclose(std::FILE* file) {
  // The order keeps streams open just for reading out of the count of writing calls.
  const bool fails = __fwritable(file) != 0 && Fails(Resource::kWriting);
  if (fails) __fpurge(file);
  --holdings.open_files;
  // The real close comes first in the condition so that it runs even when a failure is reported.
  return __real_fclose(file) != 0 || fails ? EOF : 0;
}

}  // extern "C"

}  // namespace kvx::test

// Every form, because a sanitizer has its own of each.
void* operator new(size_t size) { return kvx::test::Allocate(size); }
void* operator new[](size_t size) { return kvx::test::Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return kvx::test::TryAllocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return kvx::test::TryAllocate(size); }
void operator delete(void* block) noexcept { kvx::test::Release(block); }
void operator delete[](void* block) noexcept { kvx::test::Release(block); }
void operator delete(void* block, size_t) noexcept { kvx::test::Release(block); }
void operator delete[](void* block, size_t) noexcept { kvx::test::Release(block); }
