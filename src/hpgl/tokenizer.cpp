/*
 * Reads HP-GL/2 one byte at a time through a state machine: the function for the current state
 * takes the byte and returns the next state. Two letters form a mnemonic, the numbers after it are
 * handed over as parameters, and a byte that cannot belong to them ends the instruction and is
 * then tried as the start of the next. All progress is kept in one tokenizer object, so an
 * instruction may be split between calls of HpglParse at any byte. PE, LB, DT and CO have states
 * of their own.
 */
#include "hpgl/tokenizer.h"

#include <string>

#include "hpgl/comments.h"
#include "hpgl/hpgl.h"
#include "hpgl/instructions.h"
#include "hpgl/labels.h"
#include "hpgl/pe_decoder.h"
#include "hpgl/pen_motion.h"
#include "hpgl/pens.h"
#include "runtime/errors.h"
#include "runtime/limits.h"
#include "runtime/text.h"

namespace kvx {
namespace {

// Never in the job's HP-GL/2 data: it stands for the return to PCL.
constexpr uint8_t kEscape = 27;
// Once the scale of a fraction has reached this, further digits are read but dropped, which keeps
// the numbers in range.
constexpr int32_t kFinestFractionScale = 1'000'000'000;

enum class State {
  kIdle,
  kSecondLetter,
  kParameterStart,
  kIntegerDigits,
  kFractionDigits,
  kEncodedPolyline,
  kLabel,
  kTerminator,
  kAfterTerminator,
  kTerminatorMode,
  kCommentStart,
  kComment,
};

struct HpglTokenizer {
  State state = State::kIdle;
  char first_letter = 0;
  HpglParameter number;
  // Tells a zero from a missing number: a lone sign or a lone point adds no parameter.
  bool number_has_digits = false;
  // Stays in force from label to label, until DT, HpglSetLabelTerminator or HpglInitTokenizer
  // changes it.
  HpglLabelTerminator terminator;
  std::string text;  // of a label or a comment
  HpglPeDecoder polyline;
};

HpglTokenizer tokenizer;

bool IsLetter(uint8_t byte) { return IsUpper(byte) || IsLower(byte); }
bool IsSign(uint8_t byte) { return byte == '+' || byte == '-'; }
bool EndsInstruction(uint8_t byte) { return byte == ';' || byte == kEscape; }

void AppendIntegerDigit(uint8_t digit) {
  tokenizer.number.integer = tokenizer.number.integer * 10 + (digit - '0');
  tokenizer.number_has_digits = true;
}

void HpglStoreNumber() {
  if (tokenizer.number_has_digits) HpglAddParameter(tokenizer.number);
  tokenizer.number = {};
  tokenizer.number_has_digits = false;
}

void AppendText(uint8_t byte, size_t room) {
  // Bytes beyond the room are dropped, while the state machine reads on to the end of the label or
  // comment.
  if (tokenizer.text.size() < room) tokenizer.text.push_back(static_cast<char>(byte));
}

// Each of the following reads one byte in the state it is named for, and returns the next state.

State HpglTakeMnemonicLetter(uint8_t byte) {
  // Semicolons, spaces and stray digits between instructions are skipped here.
  if (!IsLetter(byte)) return State::kIdle;
  tokenizer.first_letter = ToUpper(static_cast<char>(byte));
  return State::kSecondLetter;
}

State TakeSecondLetter(uint8_t byte) {
  // A job that has been stopped begins nothing new.
  if (!IsLetter(byte) || ErrorStatus() != 0) return State::kIdle;
  // Both letters are made upper case, so pd and PD are the same mnemonic.
  const char letters[] = {tokenizer.first_letter, ToUpper(static_cast<char>(byte))};
  const std::string_view mnemonic(letters, 2);
  tokenizer.text.clear();
  if (mnemonic == "LB") return State::kLabel;
  if (mnemonic == "DT") return State::kTerminator;
  if (mnemonic == "CO") return State::kCommentStart;
  if (mnemonic == "PE") {
    tokenizer.polyline = {};
    HpglUserPositionFromPlotter();
    return State::kEncodedPolyline;
  }
  // HpglSetTokenizerIdle may have cut a number short; without this its digits would run into the
  // first parameter here.
  tokenizer.number = {};
  tokenizer.number_has_digits = false;
  HpglBeginInstruction(letters[0], letters[1]);
  return State::kParameterStart;
}

State HpglTakeSign(uint8_t byte) {
  tokenizer.number.negative = byte == '-';
  return State::kIntegerDigits;
}

State TakeByteAfterDigits(uint8_t byte) {
  const bool is_separator = byte == ',' || byte == ' ';
  // A byte with no meaning here is skipped without ending the number, so 1*2 reads as 12 and 1.2.5
  // as 1.25.
  if (!is_separator && !IsSign(byte) && !IsLetter(byte) && !EndsInstruction(byte)) return tokenizer.state;
  HpglStoreNumber();
  if (is_separator) return State::kParameterStart;
  // A sign needs no separator before it: PA10-20 gives 10 and -20.
  if (IsSign(byte)) return HpglTakeSign(byte);
  HpglEndInstruction();
  // The byte that ended the instruction may be the first letter of the next, so PU10PD needs no
  // semicolon; a semicolon just leads to kIdle.
  return HpglTakeMnemonicLetter(byte);
}

State TakeIntegerDigit(uint8_t byte) {
  if (byte == '.') return State::kFractionDigits;
  if (!IsDigit(byte)) return TakeByteAfterDigits(byte);
  AppendIntegerDigit(byte);
  return State::kIntegerDigits;
}

State TakeFractionDigit(uint8_t byte) {
  if (!IsDigit(byte)) return TakeByteAfterDigits(byte);
  // The digits are gathered as a whole number along with the power of ten that divides it: .25
  // leaves 25 in the fraction and makes the scale 100 times as large.
  if (HpglParameter& number = tokenizer.number; number.fraction_scale < kFinestFractionScale) {
    number.fraction = number.fraction * 10 + (byte - '0');
    number.fraction_scale *= 10;
  }
  tokenizer.number_has_digits = true;
  return State::kFractionDigits;
}

// A comma is taken only after a number. In PA1,,2 the second comma ends the instruction with one
// parameter, and the 2 is skipped in kIdle.
State TakeParameterStart(uint8_t byte) {
  if (IsDigit(byte) || byte == '.') return TakeIntegerDigit(byte);
  if (IsSign(byte)) return HpglTakeSign(byte);
  if (byte == ' ') return State::kParameterStart;
  HpglEndInstruction();
  return HpglTakeMnemonicLetter(byte);
}

State TakeEncodedPolyline(uint8_t byte) {
  // Letters and signs are data here, so only a semicolon or the return to PCL can end the
  // instruction.
  if (EndsInstruction(byte)) return State::kIdle;
  const HpglPeItem item = tokenizer.polyline.HpglPeDecodeChar(byte);
  if (const auto* pen = std::get_if<HpglPePen>(&item)) HpglSelectPen(pen->number);
  if (const auto* move = std::get_if<HpglPeMove>(&item)) {
    // The pen is set before the move, because its state decides whether the move draws.
    move->pen_down ? HpglPenDown() : HpglPenUp();
    HpglMoveTo(move->point, move->relative);
  }
  return State::kEncodedPolyline;
}

State TakeLabel(uint8_t byte) {
  const bool is_terminator = byte == tokenizer.terminator.byte;
  if (!is_terminator || tokenizer.terminator.printed) AppendText(byte, limits::kHpglLabelChars);
  // The return to PCL ends a label as well, so one without its terminator is still drawn.
  if (!is_terminator && byte != kEscape) return State::kLabel;
  HpglDrawLabel(UpToNul(tokenizer.text));
  return State::kIdle;
}

State TakeTerminator(uint8_t byte) {
  // DT followed directly by a NUL or a line feed leaves the terminator as it was.
  if (byte == '\0' || byte == '\n') return State::kIdle;
  if (EndsInstruction(byte)) {
    // DT with nothing after it brings back the default, an ETX that is not printed.
    tokenizer.terminator = {};
    return State::kIdle;
  }
  tokenizer.terminator = {.byte = byte};
  return State::kAfterTerminator;
}

State TakeAfterTerminator(uint8_t byte) { return byte == ',' ? State::kTerminatorMode : HpglTakeMnemonicLetter(byte); }

State TakeTerminatorMode(uint8_t byte) {
  if (byte == ' ') return State::kTerminatorMode;
  // Mode 0 prints the terminator and any other byte does not. That byte is then tried as a
  // mnemonic letter, which a digit is not, so a mode digit leads to kIdle.
  tokenizer.terminator.printed = byte == '0';
  return HpglTakeMnemonicLetter(byte);
}

State TakeCommentStart(uint8_t byte) {
  if (byte == ' ') return State::kCommentStart;
  // Without an opening quote there is no comment, and the byte may already begin the next
  // instruction.
  return byte == '"' ? State::kComment : HpglTakeMnemonicLetter(byte);
}

State TakeComment(uint8_t byte) {
  if (byte == '"' || byte == kEscape) {
    HpglStoreComment(tokenizer.text);
    return State::kIdle;
  }
  AppendText(byte, limits::kHpglCommentChars);
  return State::kComment;
}

State NextState(uint8_t byte) {
  switch (tokenizer.state) {
    case State::kIdle: return HpglTakeMnemonicLetter(byte);
    case State::kSecondLetter: return TakeSecondLetter(byte);
    case State::kParameterStart: return TakeParameterStart(byte);
    case State::kIntegerDigits: return TakeIntegerDigit(byte);
    case State::kFractionDigits: return TakeFractionDigit(byte);
    case State::kEncodedPolyline: return TakeEncodedPolyline(byte);
    case State::kLabel: return TakeLabel(byte);
    case State::kTerminator: return TakeTerminator(byte);
    case State::kAfterTerminator: return TakeAfterTerminator(byte);
    case State::kTerminatorMode: return TakeTerminatorMode(byte);
    case State::kCommentStart: return TakeCommentStart(byte);
    case State::kComment: return TakeComment(byte);
  }
  return State::kIdle;
}

void HpglParseByte(uint8_t byte) {
  const bool is_line_end = byte == '\r' || byte == '\n';
  // Line ends vanish everywhere except in a label and right after DT, so a number may run across
  // lines: 10, a line end and 00 read as 1000.
  if (is_line_end && tokenizer.state != State::kLabel && tokenizer.state != State::kTerminator) return;
  tokenizer.state = NextState(byte);
}

}  // namespace

void HpglInitTokenizer() {
  tokenizer = {};
  HpglResetComments();
}

// Changes the state alone; the label terminator and any half-read number or text stay.
void HpglSetTokenizerIdle() { tokenizer.state = State::kIdle; }

void HpglSetLabelTerminator(HpglLabelTerminator terminator) { tokenizer.terminator = terminator; }

void HpglParse(Bytes bytes) {
  for (const uint8_t byte : bytes) {
    // Most of a plot is digits.
    if (IsDigit(byte) && tokenizer.state == State::kIntegerDigits) {
      // A short cut with the same result as the long way: TakeIntegerDigit would add the digit and
      // stay in this state.
      AppendIntegerDigit(byte);
    } else {
      HpglParseByte(byte);
    }
  }
}

// Acts as the end of the data: an instruction without its semicolon is ended, and an unfinished
// label or comment is completed.
void HpglFinishInstruction() { HpglParseByte(kEscape); }

}  // namespace kvx
