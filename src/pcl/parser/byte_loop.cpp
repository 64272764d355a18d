#include "pcl/parser/byte_loop.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "hpgl/hpgl.h"
#include "job/input.h"
#include "page/records.h"
#include "pcl/graphics/hpgl_mode.h"
#include "pcl/graphics/raster_commands.h"
#include "pcl/macros.h"
#include "pcl/page_end.h"
#include "pcl/parser/escape_table.h"
#include "pcl/parser/pjl.h"
#include "pcl/text/text.h"
#include "runtime/errors.h"
#include "runtime/log.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

// No item is begun with less input at hand, until the data ends.
constexpr size_t kLookahead = 128;

struct Parser {
  bool pjl_mode = false;
  bool pjl_after_page = false;
  std::optional<PjlLineReader> pjl_line;
  EscapeLexer lexer;
  const EscapeTrieEntry* awaiting_data = nullptr;  // the row of the lexer's command, until what it reads has arrived
  size_t unread_data = 0;                          // the rest of its block, dropped as it arrives
};

Parser parser;

// Only PCL ends PJL mode: a job that ends in it leaves the next one in it.
void LeavePjlMode() { parser.pjl_mode = false; }

size_t DataLength() { return static_cast<size_t>(parser.lexer.command().value.integer); }

// A block is waited for as far as its command reads it, so that no write can cut what the command is given.
size_t DataRead(const EscapeTrieEntry& row) { return std::min(DataLength(), row.data_read); }

void RunEscapeCommand(const EscapeTrieEntry& row) {
  const EscapeCommand& command = parser.lexer.command();
  Bytes data;
  if ((row.flags & kHasData) != 0) {
    data = ReadJobInput(DataRead(row));
    parser.unread_data = DataLength() - data.size();
  }
  if (IsRecordingMacro() && (row.flags & kRunsWhileRecording) == 0) return;
  if ((row.flags & kKeepsRaster) == 0) PclImplicitEndRaster();
  row.handler({command.value, command.terminator, data});
}

void ReadEscape(Bytes bytes) {
  const EscapeLexer::Result result = parser.lexer.RunEscapeLexer(bytes);
  ReadJobInput(result.consumed);
  const EscapeTrieEntry* row = result.has_command ? FindEscape(parser.lexer.command()) : nullptr;
  if (!row) return;
  if ((row->flags & kHasData) != 0 && DataRead(*row) > 0) {
    parser.awaiting_data = row;
  } else {
    RunEscapeCommand(*row);
  }
}

// Returns the number of bytes taken.
size_t ContinuePjlLine(Bytes bytes) {
  const PjlLineReader::Result line = parser.pjl_line->PjlReadLine(bytes);
  if (line.command) {
    parser.pjl_line.reset();
    if (line.command->result == PjlResult::kEnterPcl) LeavePjlMode();
    if (line.command->result == PjlResult::kEnterPclXl) LogError("PCLXL (PCL6) is not supported.");
  }
  return line.consumed;
}

void ReadPjl(Bytes bytes) {
  if (parser.pjl_line) {
    ReadJobInput(ContinuePjlLine(bytes));
  } else if (bytes.front() == '@') {
    ReadJobInput(1);
    parser.pjl_line.emplace();
  } else {
    LeavePjlMode();
  }
}

template <typename Predicate>
Bytes ReadUntil(Bytes bytes, Predicate ends) {
  return ReadJobInput(static_cast<size_t>(std::ranges::find_if(bytes, ends) - bytes.begin()));
}

Bytes ReadUntilEscape(Bytes bytes) {
  return ReadUntil(bytes, [](uint8_t byte) { return byte == kEscape; });
}

void ReadText(Bytes bytes) {
  if (IsControlCode(bytes.front())) return PclControlCode(ReadJobInput(1).front());
  const Bytes characters = ReadUntil(bytes, [](uint8_t byte) { return byte == kEscape || IsControlCode(byte); });
  for (const uint8_t byte : characters) PclPrintChar(byte);
}

void ProcessNextItem() {
  const Bytes bytes = PeekJobInput();
  if (parser.pjl_mode) {
    ReadPjl(bytes);
  } else if (bytes.front() == kEscape || parser.lexer.InSequence()) {
    ReadEscape(bytes);
  } else if (InHpglMode()) {
    const Bytes instructions = ReadUntilEscape(bytes);
    if (!GetSettings().drop_hpgl_data) HpglParse(instructions);
  } else if (IsRecordingMacro()) {
    ReadUntilEscape(bytes);
  } else {
    ReadText(bytes);
  }
}

// True once the rest of the block has gone by, or the data has ended.
bool DropUnreadData(bool data_ended) {
  parser.unread_data -= SkipJobInput(parser.unread_data);
  if (data_ended) parser.unread_data = 0;
  return parser.unread_data == 0;
}

// True when there is more to read after all: the overlay.
bool FinishData() {
  if (parser.pjl_line) ContinuePjlLine({&kEscape, 1});
  return PclFinishPageContent();
}

}  // namespace

void ResetParser() { parser = {.pjl_mode = parser.pjl_mode}; }

ParseStop ParseInput(bool data_ended) {
  while (!CurrentPage().ended) {
    if (ErrorStatus() != 0) return ParseStop::kJobStopped;
    if (!DropUnreadData(data_ended)) return ParseStop::kNeedsInput;
    const size_t available = InputBytesAvailable();
    if (!data_ended && available < (parser.awaiting_data ? DataRead(*parser.awaiting_data) : kLookahead)) {
      return ParseStop::kNeedsInput;
    }

    if (parser.awaiting_data) {
      RunEscapeCommand(*std::exchange(parser.awaiting_data, nullptr));
    } else if (available > 0) {
      ProcessNextItem();
    } else if (!FinishData() && !CurrentPage().ended) {
      return ParseStop::kDataEnded;
    }
  }
  if (std::exchange(parser.pjl_after_page, false)) EnterPjlMode();
  return ParseStop::kPageEnded;
}

void EnterPjlMode() { parser.pjl_mode = true; }

void EnterPjlModeAfterPage() { parser.pjl_after_page = true; }

EscapePrefix GetEscapePrefix() { return parser.lexer.GetEscapePrefix(); }

void SetEscapePrefix(EscapePrefix prefix) { parser.lexer.SetEscapePrefix(prefix); }

}  // namespace kvx
