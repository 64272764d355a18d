/*
 * Answers the platform interface with Win32 and the C runtime. Handles from searches and files are
 * closed on every path, and failures come back as an empty list, a null file or false.
 */
#include <conio.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <memory>

#include "platform/platform.h"

namespace kvx::platform {
namespace {

struct SearchCloser {
  void operator()(HANDLE search) const { FindClose(search); }
};

// The API splits 64-bit values in two: high 1 and low 0 give 4294967296.
uint64_t Join(DWORD high, DWORD low) { return uint64_t{high} << 32 | low; }

}  // namespace

std::vector<DirectoryEntry> ListDirectory(const std::string& directory) {
  WIN32_FIND_DATAA found;
  HANDLE first = FindFirstFileA((directory + "*").c_str(), &found);
  // Tested before the handle gets an owner, because FindClose must not be given an invalid one.
  if (first == INVALID_HANDLE_VALUE) return {};
  const std::unique_ptr<void, SearchCloser> search(first);

  std::vector<DirectoryEntry> entries;
  do {
    // In a do-while loop this goes on to the condition, so the search still advances.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    entries.push_back({found.cFileName, Join(found.nFileSizeHigh, found.nFileSizeLow),
                       Join(found.ftLastWriteTime.dwHighDateTime, found.ftLastWriteTime.dwLowDateTime)});
  } while (FindNextFileA(search.get(), &found));
  return entries;
}

// Windows file systems normally ignore letter case, so no search is needed.
std::string ResolvePath(const std::string& directory, const std::string& name) { return directory + name; }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  // The type is read from the open handle. A null file is returned as it is, with the error fopen
  // set.
  if (!file || GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) == FILE_TYPE_DISK) return file;
  std::fclose(file);
  // Set after fclose, which could change it.
  errno = EACCES;
  return nullptr;
}

bool CanAccess(const std::string& path, int mode) { return _access(path.c_str(), mode) == 0; }

bool IsSameFile(const std::string& a, const std::string& b) {
  const auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    const HANDLE file =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return known;
  };
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  // The volume serial number and the two halves of the file index together identify a file.
  return identify(a, first) && identify(b, second) && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// Large pages take a privilege here, and must be asked for when the memory is allocated.
void PreferLargePages(void*, size_t) {}

int ShowMessageBox(const std::string& text, const std::string& caption) {
  return MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

bool TakeKeyPress() {
  // Without a waiting key _getch would block.
  if (!_kbhit()) return false;
  _getch();
  return true;
}

}  // namespace kvx::platform
