// Every escape sequence that the interpreter knows, and what it does.
#pragma once

#include <cstddef>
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

// How much of its data a command reads. The rest is dropped as it arrives, so that it is never held.
inline constexpr size_t kReadsAllData = SIZE_MAX;
inline constexpr size_t kReadsNoData = 0;

struct EscapeCall {
  EscapeValue value;
  char terminator = 0;
  Bytes data;  // as much as the row reads; shorter only when the job ended in it
};

struct EscapeTrieEntry {
  std::string_view prefix;       // the parameterised character and the group, as far as there are any
  std::string_view terminators;  // each of them ends the sequence
  void (*handler)(const EscapeCall&) = nullptr;
  uint8_t flags = 0;
  size_t data_read = kReadsAllData;  // of a command with data: the bytes that it is given at most
};

// Job start: forgets what the handlers kept.
void ResetEscapeHandlers();

// Null for a command that is not known.
const EscapeTrieEntry* FindEscape(const EscapeCommand& command);

}  // namespace kvx
