// All that the library asks of the operating system. posix.cpp and windows.cpp each answer it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Lets the compiler check the arguments of a printf-like function whose first parameter is the format.
#if defined(__MINGW32__) && !defined(__clang__)
#define KVX_PRINTF_LIKE [[gnu::format(gnu_printf, 1, 2)]]
#elif defined(__GNUC__)
#define KVX_PRINTF_LIKE [[gnu::format(printf, 1, 2)]]
#else
#define KVX_PRINTF_LIKE
#endif

namespace kvx::platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

struct DirectoryEntry {
  std::string name;
  uint64_t size = 0;
  uint64_t write_time = 0;  // in the platform's own ticks

  bool operator==(const DirectoryEntry&) const = default;
};

// A directory is empty (the current one) or ends in the separator.

// The regular files of a directory, in no particular order.
std::vector<DirectoryEntry> ListDirectory(const std::string& directory);

// The path of the file that has this name in any letter case, or that a new file of this name would get.
std::string ResolvePath(const std::string& directory, const std::string& name);

// As fopen, but null for anything other than a regular file: a device or a pipe could block the host.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Mode 0 asks whether the file exists, 2 whether it can be written, 4 read, 6 both.
bool CanAccess(const std::string& path, int mode);

// Whether both paths lead to one existing file, through links or not.
bool IsSameFile(const std::string& a, const std::string& b);

inline constexpr size_t kLargePageBytes = 2 << 20;

// Asks that untouched memory, which starts at a multiple of that size, be mapped in large pages. It may do nothing.
void PreferLargePages(void* memory, size_t size);

// Returns the button pressed; 1 is OK.
int ShowMessageBox(const std::string& text, const std::string& caption);

// Whether a key was waiting on the console; it is consumed.
bool TakeKeyPress();

}  // namespace kvx::platform
