// Turns the bytes of escape sequences into commands. It can stop after any byte and go on with the next write.
#pragma once

#include <cstdint>

#include "pcl/escape_value.h"
#include "runtime/bytes.h"

namespace kvx {

inline constexpr uint8_t kEscape = 27;

// ESC & l 1 O has the parameterised character '&', the group 'l' and the terminator 'O'. ESC ( 8 U has no group and
// ESC E only a terminator; what is absent is 0.
struct EscapeCommand {
  char parameterised = 0;
  char group = 0;
  char terminator = 0;  // in upper case
  EscapeValue value;

  bool operator==(const EscapeCommand&) const = default;
};

// What the further commands of a combined sequence, such as ESC & l 1 o 2 A, share. All 0 when none is open.
struct EscapePrefix {
  char parameterised = 0;
  char group = 0;
};

class EscapeLexer {
 public:
  struct Result {
    size_t consumed = 0;
    bool has_command = false;
  };

  // Whether the next byte belongs to a sequence. While this is false, only an ESC may be fed.
  bool InSequence() const { return state_ != State::kIdle; }

  // Reads until a command is complete, the sequence turns out to be malformed, or the bytes run out.
  Result RunEscapeLexer(Bytes bytes);
  const EscapeCommand& command() const { return command_; }

  // A macro called from inside a combined sequence interrupts it, and may itself begin inside one.
  EscapePrefix GetEscapePrefix() const;
  void SetEscapePrefix(EscapePrefix prefix);

 private:
  enum class State : uint8_t { kIdle, kAfterEscape, kAfterParameterised, kCombined, kSign, kNumber };

  // Each returns whether the byte completed a command.
  bool Step(char byte);
  bool LexEscapeStart(char byte);
  bool AfterParameterised(char byte);
  bool LexEscapeContinue(char byte);
  bool InSign(char byte);
  bool InNumber(char byte);
  bool Terminate(char byte);

  State state_ = State::kIdle;
  EscapeCommand command_;
};

}  // namespace kvx
