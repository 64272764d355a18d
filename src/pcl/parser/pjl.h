// Printer Job Language lines, of which only ENTER LANGUAGE and SET RESOLUTION mean anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/bytes.h"

namespace kvx {

enum class PjlResult {
  kNotUnderstood = 1,
  kEnterOtherLanguage = 10,
  kEnterPcl = 11,
  kEnterPclXl = 12,
  kEnterPostScript = 13,
  kEnterEscp = 14,
  kSetOtherVariable = 20,
  kSetResolution = 21,
};

struct PjlCommand {
  PjlResult result = PjlResult::kNotUnderstood;
  uint16_t resolution = 0;
};

// Takes the next token off the front of the line; empty at its end.
std::string_view PjlNextToken(std::string_view& line);

// The line comes without its at sign and its line end.
PjlCommand PjlInterpretLine(std::string_view line);

// Collects one line, over as many writes as it takes.
class PjlLineReader {
 public:
  struct Result {
    size_t consumed = 0;
    std::optional<PjlCommand> command;  // once the line is complete
  };

  // Takes bytes that follow the at sign. An ESC ends the line and is left unread.
  Result PjlReadLine(Bytes bytes);

 private:
  std::string line_;
  bool saw_line_end_ = false;  // a second CR or LF still belongs to the line
};

}  // namespace kvx
