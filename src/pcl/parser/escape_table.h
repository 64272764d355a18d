// Every escape sequence that the interpreter knows, and what it does.
#pragma once

#include <cstdint>
#include <string_view>

#include "pcl/parser/escape_lexer.h"

namespace kvx {

// Without flags, a command ends raster graphics, has no data, and is only recorded while a macro is being defined.
enum EscapeFlags : uint8_t {
  kKeepsRaster = 1,
  kRunsWhileRecording = 2,
  kHasData = 4,  // its integer counts the bytes that follow
};

struct EscapeCall {
  EscapeValue value;
  char terminator = 0;
  Bytes data;  // shorter than announced only when the job ended in it
};

struct EscapeTrieEntry {
  std::string_view prefix;       // the parameterised character and the group, as far as there are any
  std::string_view terminators;  // each of them ends the sequence
  void (*handler)(const EscapeCall&) = nullptr;
  uint8_t flags = 0;
};

// Job start: forgets what the handlers kept.
void ResetEscapeHandlers();

// Null for a command that is not known.
const EscapeTrieEntry* FindEscape(const EscapeCommand& command);

}  // namespace kvx
