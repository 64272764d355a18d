#include "pcl/parser/escape_lexer.h"

#include "runtime/fixed_point.h"
#include "runtime/text.h"

namespace kvx {
namespace {

// Stands for a malformed group: the sequence is read to its end, but names no command.
constexpr char kNoSuchGroup = '?';
constexpr int32_t kFinestScale = 1'000'000'000;

bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsNumberCharacter(char c) { return IsDigit(c) || IsSign(c) || c == '.'; }
bool IsParameterised(char c) { return c == '%' || c == '&' || c == '(' || c == ')' || c == '*' || c == '+'; }

void AddDigit(EscapeValue& value, int digit) {
  if (value.scale == 0) {
    value.integer = Saturate(int64_t{value.integer} * 10 + digit);
  } else if (value.scale < kFinestScale) {
    value.fraction = value.fraction * 10 + digit;
    value.scale *= 10;
  }
}

}  // namespace

EscapeLexer::Result EscapeLexer::RunEscapeLexer(Bytes bytes) {
  Result result;
  for (const uint8_t byte : bytes) {
    ++result.consumed;
    result.has_command = Step(static_cast<char>(byte));
    if (result.has_command || !InSequence()) break;
  }
  return result;
}

EscapePrefix EscapeLexer::GetEscapePrefix() const {
  return state_ == State::kCombined ? EscapePrefix{command_.parameterised, command_.group} : EscapePrefix{};
}

void EscapeLexer::SetEscapePrefix(EscapePrefix prefix) {
  command_ = {prefix.parameterised, prefix.group};
  state_ = prefix.group != 0 ? State::kCombined : State::kIdle;
}

bool EscapeLexer::Step(char byte) {
  if (byte == kEscape) {
    command_ = {};
    state_ = State::kAfterEscape;
    return false;
  }
  if (byte == ' ') return false;
  switch (state_) {
    case State::kAfterEscape: return LexEscapeStart(byte);
    case State::kAfterParameterised: return AfterParameterised(byte);
    case State::kCombined: return LexEscapeContinue(byte);
    case State::kSign: return InSign(byte);
    case State::kNumber: return InNumber(byte);
    default: return false;
  }
}

bool EscapeLexer::LexEscapeStart(char byte) {
  if (IsParameterised(byte)) {
    command_ = {.parameterised = byte};
    state_ = State::kAfterParameterised;
    return false;
  }
  command_.terminator = byte;
  state_ = State::kIdle;
  return IsUpper(byte) || byte == '9' || byte == '=';
}

bool EscapeLexer::AfterParameterised(char byte) {
  state_ = State::kSign;
  if (IsNumberCharacter(byte) || IsUpper(byte)) return InSign(byte);
  command_.group = IsLower(byte) ? byte : kNoSuchGroup;
  return false;
}

bool EscapeLexer::LexEscapeContinue(char byte) {
  if (IsParameterised(byte) && !IsSign(byte)) return LexEscapeStart(byte);
  command_.value = {};
  state_ = State::kSign;
  return InSign(byte);
}

bool EscapeLexer::InSign(char byte) {
  if (IsSign(byte)) {
    if (command_.value.sign >= 0) command_.value.sign = byte == '-' ? -1 : 1;
    return false;
  }
  state_ = State::kNumber;
  return InNumber(byte);
}

bool EscapeLexer::InNumber(char byte) {
  if (IsDigit(byte)) {
    AddDigit(command_.value, byte - '0');
  } else if (byte == '.' && command_.value.scale == 0) {
    command_.value.scale = 1;
  } else {
    return Terminate(byte);
  }
  return false;
}

bool EscapeLexer::Terminate(char byte) {
  command_.terminator = ToUpper(byte);
  state_ = IsLower(byte) ? State::kCombined : State::kIdle;
  return IsUpper(command_.terminator) || byte == '@';
}

}  // namespace kvx
