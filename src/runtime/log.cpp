#include "runtime/log.h"

#include <string>

#include "platform/platform.h"
#include "runtime/files.h"
#include "runtime/hooks.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

constexpr size_t kMaxLine = 254;  // without its line feed
constexpr size_t kMaxLibraryError = 99;
// The longest text and caption that a logged message box keeps; a longer caption is left out.
constexpr size_t kMaxBoxText = 1023;

void AppendLine(std::string_view kind, std::string_view text) {
  if (GetSettings().no_log || GetLogPath().empty()) return;
  const FileHandle log = FileOpen(GetLogPath(), "a");
  if (!log) return;
  const std::string line = std::string(kind).append(" : ").append(text);
  FilePuts(line.substr(0, kMaxLine) + '\n', *log);
}

}  // namespace

void LogError(std::string_view text) { AppendLine("Error", text); }
void LogWarning(std::string_view text) { AppendLine("Warning", text); }
void LogMessage(std::string_view text) { AppendLine("Message", text); }

void LogDiagnostic(std::string_view text) {
  if (GetSettings().diagnostics) AppendLine("DIAGNOSTIC", text);
}

void HPLibError(std::string_view text) {
  LogError(text.substr(0, kMaxLibraryError));
  TraceHook(2, __FILE__, __LINE__);
}

int MessageBoxOrLog(std::string_view text, std::string_view caption) {
  if (!GetSettings().message_box_to_log) return platform::ShowMessageBox(std::string(text), std::string(caption));
  std::string line(text.substr(0, kMaxBoxText));
  line.append(" :: ");
  if (caption.size() <= kMaxBoxText) line.append(caption);
  LogError(line);
  return 1;
}

}  // namespace kvx
