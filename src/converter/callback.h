// The converter's one channel to its host: status lines, progress, messages and questions all go
// through the current VGXBarProc.
#pragma once

#include <cstdint>
#include <string>

#include "kvx/vgx.h"

namespace kvx {

// Shows nothing; a key press on the console interrupts the conversion. Current at first.
int64_t ConsoleConverterCallback(int32_t code, int64_t a, int64_t b);

// Shows nothing and lets the conversion go on.
int64_t DefaultConverterCallback(int32_t code, int64_t a, int64_t b);

// Makes `callback` current (DefaultConverterCallback for null) and returns the one it replaces.
VGXBarProc SetConverterCallback(VGXBarProc callback);

// Makes a callback current for as long as it lives.
class ScopedConverterCallback {
 public:
  explicit ScopedConverterCallback(VGXBarProc callback) : previous_(SetConverterCallback(callback)) {}
  ~ScopedConverterCallback() { SetConverterCallback(previous_); }
  ScopedConverterCallback(const ScopedConverterCallback&) = delete;
  ScopedConverterCallback& operator=(const ScopedConverterCallback&) = delete;

 private:
  VGXBarProc previous_;
};

// Status lines are cut to 80 characters.
void PostStatusLine(const std::string& text);
void PostFileStatusLine(const std::string& text);

void PostTextLine(const char* text);
void PostNotice(const char* text);

// False when the host wants the conversion to stop.
[[nodiscard]] bool ReportProgress(int32_t done, int32_t total);

// True when the host wants the conversion to stop.
[[nodiscard]] bool PollInterrupt();

// Shows a message and returns the key that dismissed it.
int32_t AskKey(const char* text);

// Returns 'Y' or 'N'. `kind` is VGX_YES_NO or VGX_YES_NO_CANCEL.
char AskYesNo(const char* text, VGXMessageKind kind);

void ShowPrompt(const char* first_line, const char* second_line);
void ClearPrompt();

// Sends a code that takes no arguments.
void PostSignal(int32_t code);

}  // namespace kvx
