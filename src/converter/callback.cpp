/*
 * Turns the converter's status lines, progress and questions into calls of one process-wide
 * callback, and the numeric answers into booleans, keys or letters. Everything posted goes through
 * CallHost, which alone calls the current callback. SetConverterCallback swaps that callback and
 * hands back the old one, so that a caller can restore it later.
 */
#include "converter/callback.h"

#include <utility>

#include "platform/platform.h"

namespace kvx {
namespace {

constexpr size_t kStatusLineLength = 80;
constexpr int32_t kEscapeKey = 27;

// Never null, since SetConverterCallback puts DefaultConverterCallback in place of null; CallHost
// therefore calls it unchecked.
VGXBarProc current_callback = ConsoleConverterCallback;

// Only the low 32 bits of an answer count: hosts may return a plain int.
int32_t CallHost(int32_t code, int64_t a = 0, int64_t b = 0) {
  return static_cast<int32_t>(current_callback(code, a, b));
}

int64_t Address(const char* text) { return reinterpret_cast<intptr_t>(text); }

void PostCutLine(VGXCallbackCode code, const std::string& text) {
  // The named copy keeps the text alive until the callback returns.
  const std::string line = text.substr(0, kStatusLineLength);
  CallHost(code, Address(line.c_str()));
}

}  // namespace

int64_t ConsoleConverterCallback(int32_t code, int64_t, int64_t) {
  // The code is tested first, so that other codes do not use up a key press.
  return code == VGX_PROGRESS && !platform::TakeKeyPress();
}

int64_t DefaultConverterCallback(int32_t code, int64_t, int64_t) { return code == VGX_PROGRESS || code == VGX_MESSAGE; }

VGXBarProc SetConverterCallback(VGXBarProc callback) {
  return std::exchange(current_callback, callback ? callback : DefaultConverterCallback);
}

void PostStatusLine(const std::string& text) { PostCutLine(VGX_STATUS_LINE, text); }

void PostFileStatusLine(const std::string& text) { PostCutLine(VGX_FILE_STATUS_LINE, text); }

void PostTextLine(const char* text) { CallHost(VGX_TEXT_LINE, Address(text)); }

void PostNotice(const char* text) { CallHost(VGX_MESSAGE, Address(text), VGX_NOTICE); }

bool ReportProgress(int32_t done, int32_t total) { return CallHost(VGX_PROGRESS, done, total) != 0; }

bool PollInterrupt() { return CallHost(VGX_POLL_INTERRUPT) == 0; }

int32_t AskKey(const char* text) {
  const int32_t answer = CallHost(VGX_MESSAGE, Address(text), VGX_WAIT_FOR_KEY);
  return answer == VGX_ANSWER_CANCEL ? kEscapeKey : answer;
}

char AskYesNo(const char* text, VGXMessageKind kind) {
  const int32_t answer = CallHost(VGX_MESSAGE, Address(text), kind);
  // An answer of 0, which ConsoleConverterCallback gives to a message, counts as yes.
  return answer == VGX_ANSWER_CANCEL || answer == VGX_ANSWER_NO ? 'N' : 'Y';
}

void ShowPrompt(const char* first_line, const char* second_line) {
  CallHost(VGX_SHOW_PROMPT, Address(first_line), Address(second_line));
}

void ClearPrompt() { CallHost(VGX_CLEAR_PROMPT); }

void PostSignal(int32_t code) { CallHost(code); }

}  // namespace kvx
