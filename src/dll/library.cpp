#include "dll/library.h"

#include <utility>

#include "builtin_files.h"
#include "dll/status.h"
#include "pcl/job_control.h"
#include "runtime/files.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

bool started = false;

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
  if (started) return std::nullopt;
  SetBuiltinFiles(BuiltinFileTable());
  SetSettingsPaths(params.work_dir ? params.work_dir : "", params.self_dir ? params.self_dir : "");
  if (auto failure = TestWorkDirectory()) return failure;
  if (auto failure = TestFontPresence()) return failure;
  StartInterpreter(params.band_bytes);
  started = true;
  return std::nullopt;
}

void ShutdownLibrary() {
  if (!std::exchange(started, false)) return;
  ShutdownInterpreter();
  // The host may now remove the work directory; the converter goes back to the current one.
  ResetSettings();
}

}  // namespace kvx
