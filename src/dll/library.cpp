#include "dll/library.h"

#include <utility>

#include "builtin_files.h"
#include "dll/status.h"
#include "pcl/job_control.h"
#include "runtime/files.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

struct Library {
  bool started = false;
  std::optional<uint32_t> band_bytes;  // as the first successful start of the process took it
};

Library library;

// A long path gives way to the reason.
StartFailure Failure(DriverStatus status, const std::string& path, std::string_view reason) {
  return {status, path.substr(0, kMaxStatusMessage - reason.size()).append(reason)};
}

std::optional<StartFailure> TestWorkDirectory() {
  const std::string path = GetWorkDir() + "tmptest.tmp";
  FileHandle file = path.find("..") == std::string::npos ? FileOpen(path, "wb") : nullptr;
  if (!file) return Failure(KVX_CANNOT_OPEN_WORK_DIR, path, " :: Unable to open file in temp dir.");

  const bool written = FilePuts(path, *file) && FileFlush(*file);
  FileClose(std::move(file));
  FileUnlink(path);
  if (!written) return Failure(KVX_CANNOT_WRITE_WORK_DIR, path, " :: Unable to write to file in temp dir.");
  return std::nullopt;
}

std::optional<StartFailure> TestFontPresence() {
  const std::string pattern = GetSettings().self_dir + "*.qx1";
  if (!FileFindAll(pattern).empty()) return std::nullopt;
  return Failure(KVX_NO_FONTS, pattern, " :: Improper Self path, or files missing there.");
}

}  // namespace

std::optional<StartFailure> StartLibrary(const HostParams& params) {
  if (library.started) return std::nullopt;
  SetBuiltinFiles(BuiltinFileTable());
  SetSettingsPaths(params.work_dir ? params.work_dir : "", params.self_dir ? params.self_dir : "");
  if (auto failure = TestWorkDirectory()) return failure;
  if (auto failure = TestFontPresence()) return failure;
  const uint32_t band_bytes = library.band_bytes.value_or(params.band_bytes);
  StartInterpreter(band_bytes);
  library = {.started = true, .band_bytes = band_bytes};
  return std::nullopt;
}

// The settings stay as the last start left them, so that the converter keeps its directories until the next.
void ShutdownLibrary() {
  if (!std::exchange(library.started, false)) return;
  ShutdownInterpreter();
}

}  // namespace kvx
