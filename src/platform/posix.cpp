/*
 * Answers the platform interface with POSIX calls for directories, files, memory hints and the
 * console. ListDirectory and ResolvePath share one directory walk, ForEachName, and differ only in
 * what they do with each name.
 */
#include <dirent.h>
#include <poll.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/platform.h"

namespace kvx::platform {
namespace {

struct DirectoryCloser {
  void operator()(DIR* directory) const { closedir(directory); }
};

template <typename Visit>
void ForEachName(const std::string& directory, Visit visit) {
  const std::unique_ptr<DIR, DirectoryCloser> listing(opendir(directory.empty() ? "." : directory.c_str()));
  // A directory that cannot be opened acts as an empty one.
  if (!listing) return;
  while (const dirent* entry = readdir(listing.get())) visit(dirfd(listing.get()), entry->d_name);
}

}  // namespace

std::vector<DirectoryEntry> ListDirectory(const std::string& directory) {
  constexpr uint64_t kTicksPerSecond = 1'000'000'000;
  std::vector<DirectoryEntry> entries;
  ForEachName(directory, [&](int descriptor, const char* name) {
    struct stat status {};
    // The name is looked up relative to the open directory. Links are followed, so a link to a
    // regular file is listed with its target's size and time.
    if (fstatat(descriptor, name, &status, 0) != 0 || !S_ISREG(status.st_mode)) return;
    // In nanoseconds: 2 s and 5 ns give 2000000005.
    const uint64_t write_time = status.st_mtim.tv_sec * kTicksPerSecond + status.st_mtim.tv_nsec;
    entries.push_back({name, static_cast<uint64_t>(status.st_size), write_time});
  });
  return entries;
}

std::string ResolvePath(const std::string& directory, const std::string& name) {
  std::string path = directory + name;
  // An exact match wins. Otherwise the last name that differs only in case is taken, and with none
  // the path stays as asked.
  if (CanAccess(path, F_OK)) return path;
  ForEachName(directory, [&](int, const char* candidate) {
    if (strcasecmp(candidate, name.c_str()) == 0) path = directory + candidate;
  });
  return path;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  struct stat status {};
  // Checked before opening, since opening a pipe can itself block. If stat fails, fopen still
  // runs, so a new file can be created.
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    // Devices and pipes could block the caller.
    errno = S_ISDIR(status.st_mode) ? EISDIR : EACCES;
    return nullptr;
  }
  return std::fopen(path.c_str(), mode);
}

bool CanAccess(const std::string& path, int mode) { return access(path.c_str(), mode) == 0; }

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

void PreferLargePages([[maybe_unused]] void* memory, [[maybe_unused]] size_t size) {
#ifdef MADV_HUGEPAGE
  // Only a hint, so its result is ignored.
  madvise(memory, size, MADV_HUGEPAGE);
#endif
}

int ShowMessageBox(const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return 1;
}

bool TakeKeyPress() {
  pollfd input = {STDIN_FILENO, POLLIN, 0};
  char key = 0;
  // The terminal test keeps redirected input from being consumed, and the zero timeout makes poll
  // return at once.
  return isatty(STDIN_FILENO) != 0 && poll(&input, 1, 0) == 1 && read(STDIN_FILENO, &key, 1) == 1;
}

}  // namespace kvx::platform
