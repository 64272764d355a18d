/*
 * Turns PJL lines into commands for the caller. PjlReadLine gathers the bytes of one line across
 * writes, then PjlInterpretLine peels tokens off its front with PjlNextToken and hands the
 * shortened view to InterpretEnter or InterpretSet. Where a token that they need is missing, the
 * answer is a default PjlCommand, which is kNotUnderstood.
 */
#include "pcl/parser/pjl.h"

#include <algorithm>
#include <utility>

#include "pcl/parser/escape_lexer.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr size_t kMaxLine = 199;
constexpr size_t kMaxToken = 99;

constexpr std::pair<std::string_view, PjlResult> kLanguages[] = {
    {"PCL", PjlResult::kEnterPcl},
    {"PCLXL", PjlResult::kEnterPclXl},
    {"POSTSCRIPT", PjlResult::kEnterPostScript},
    {"ESCP", PjlResult::kEnterEscp},
};

// The value of "= value"; empty when either is missing.
std::string_view AssignedValue(std::string_view& line) {
  return PjlNextToken(line) == "=" ? PjlNextToken(line) : std::string_view();
}

PjlCommand InterpretEnter(std::string_view line) {
  if (!EqualsIgnoreCase(PjlNextToken(line), "LANGUAGE")) return {};
  const std::string_view language = AssignedValue(line);
  if (language.empty()) return {};
  for (const auto& [name, result] : kLanguages) {
    if (EqualsIgnoreCase(language, name)) return {result};
  }
  // A language that is named but not listed still counts as an ENTER, unlike a missing one.
  return {PjlResult::kEnterOtherLanguage};
}

PjlCommand InterpretSet(std::string_view line) {
  const std::string_view variable = PjlNextToken(line);
  if (variable.empty()) return {};
  if (!EqualsIgnoreCase(variable, "RESOLUTION")) return {PjlResult::kSetOtherVariable};
  const std::string_view number = AssignedValue(line);
  if (number.empty()) return {};
  return {PjlResult::kSetResolution, static_cast<uint16_t>(LeadingNumber(number))};
}

}  // namespace

std::string_view PjlNextToken(std::string_view& line) {
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  // The end is at least 1, so a separator at the front is a token by itself: LANGUAGE=PCL gives
  // LANGUAGE, = and PCL.
  const size_t end = line.starts_with('"') ? line.find('"', 1) : std::max<size_t>(line.find_first_of(" \t:="), 1);
  const std::string_view token = line.substr(0, std::min(end, kMaxToken));
  line.remove_prefix(token.size());
  return token;
}

PjlCommand PjlInterpretLine(std::string_view line) {
  if (PjlNextToken(line) != "PJL") return {};
  const std::string_view verb = PjlNextToken(line);
  if (EqualsIgnoreCase(verb, "ENTER") || EqualsIgnoreCase(verb, "FLASHSIMM")) return InterpretEnter(line);
  return EqualsIgnoreCase(verb, "SET") ? InterpretSet(line) : PjlCommand{};
}

PjlLineReader::Result PjlLineReader::PjlReadLine(Bytes bytes) {
  size_t consumed = 0;
  for (const uint8_t byte : bytes) {
    const bool is_line_end = byte == '\r' || byte == '\n';
    // A CR or LF completes the line only when the next byte arrives, as that may be its other
    // half: of CR LF both are consumed, of LF and an at sign only the LF.
    if (saw_line_end_ || byte == kEscape) return {consumed + (is_line_end ? 1 : 0), PjlInterpretLine(UpToNul(line_))};
    ++consumed;
    saw_line_end_ = is_line_end;
    // Bytes beyond kMaxLine are consumed but not kept.
    if (!is_line_end && line_.size() < kMaxLine) line_ += static_cast<char>(byte);
  }
  return {consumed};
}

}  // namespace kvx
