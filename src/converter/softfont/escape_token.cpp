/*
 * Turns the escape sequences of a byte stream into tokens, one parameter at a time, and tokens
 * back into bytes or trace text. ReadEscapeToken finds an ESC and reads the first parameter; while
 * more_follow is set, the caller passes the same token to ParseEscapeParameter, which carries the
 * prefix and the group over. Data after a sequence stays in the input, so the caller must consume
 * it before searching for the next ESC.
 */
#include "converter/softfont/escape_token.h"

#include <utility>

#include "runtime/fixed_point.h"
#include "runtime/text.h"

namespace kvx {
namespace {

// 0 at the end of the input.
uint8_t Peek(ByteReader in) { return in.U8(); }

bool IsValueByte(uint8_t byte) { return IsDigit(byte) || byte == '+' || byte == '-' || byte == '.'; }

void ParseValue(PclEscapeToken& token, ByteReader& in) {
  while (Peek(in) == ' ') in.Skip(1);
  float digit_weight = 1;
  while (IsValueByte(Peek(in))) {
    const uint8_t byte = in.U8();
    // The whole part is already in value and the fraction digits add to it: -12.5 ends with sign
    // -1, integer 0 and value 12.5.
    if (byte == '.') {
      token.has_fraction = true;
      token.integer = 0;
    } else if (!IsDigit(byte)) {
      token.sign = byte == '-' ? -1 : 1;
    } else if (token.has_fraction) {
      digit_weight /= 10;
      token.value += static_cast<float>(byte - '0') * digit_weight;
    } else {
      token.integer = Saturate<uint32_t>(uint64_t{token.integer} * 10 + (byte - '0'));
      token.value = static_cast<float>(token.integer);
    }
  }
}

bool ParseTerminator(PclEscapeToken& token, ByteReader& in) {
  // The ESC is only peeked at, so that ReadEscapeToken still finds it as the start of the next
  // sequence.
  token.next_is_escape = IsEscapeByte(Peek(in));
  token.terminator = token.next_is_escape ? 0 : in.U8();
  token.more_follow = IsLower(token.terminator);
  return token.more_follow;
}

// A zero byte gives an empty string, so an absent group or terminator adds nothing to the output.
std::string Character(uint8_t byte) { return std::string(byte != 0 ? 1 : 0, static_cast<char>(byte)); }

std::string Magnitude(const PclEscapeToken& token, int decimals) {
  return token.has_fraction ? Format("%.*f", decimals, token.value) : std::to_string(token.integer);
}

std::string SignText(const PclEscapeToken& token) { return token.sign < 0 ? "-" : token.sign > 0 ? "+" : ""; }

std::string TraceText(const PclEscapeToken& token) {
  if (token.kind == EscapeTokenKind::kShiftOut) return "[ Shift Out ]";
  if (token.kind == EscapeTokenKind::kShiftIn) return "[ Shift In ]";
  const std::string parameter = token.group != 0 ? Character(token.group) + SignText(token) + Magnitude(token, 3) : "";
  return "[ ESC " + Character(token.parameterised) + parameter + Character(token.terminator) + " ] ";
}

}  // namespace

bool ParseEscapeParameter(PclEscapeToken& token, ByteReader& in) {
  // For ESC &l1o2A the first call gives group l, value 1 and terminator o; as o is lower case, the
  // second call keeps the group and gives 2 and A.
  const bool is_first = !token.more_follow;
  token = {.kind = token.kind, .parameterised = token.parameterised, .group = is_first ? uint8_t{0} : token.group};
  if (is_first && !IsValueByte(Peek(in))) {
    if (!IsLowerTerminator(Peek(in))) return ParseTerminator(token, in);
    token.group = in.U8();
  }
  ParseValue(token, in);
  return ParseTerminator(token, in);
}

std::optional<PclEscapeToken> ReadEscapeToken(ByteReader& in) {
  while (!in.AtEnd()) {
    if (!IsEscapeByte(in.U8()) || in.AtEnd()) continue;
    PclEscapeToken token = InitEscapeToken(in.U8());
    if (IsParameterisedCharacter(token.parameterised)) {
      ParseEscapeParameter(token, in);
    } else {
      // A two-character sequence such as ESC E has only a terminator; the zero left in
      // parameterised makes WriteEscapeToken write no value.
      token.terminator = std::exchange(token.parameterised, 0);
    }
    return token;
  }
  return std::nullopt;
}

std::string WriteEscapeToken(const PclEscapeToken& token) {
  const std::string value = token.has_fraction ? Format("%g", token.value) : std::to_string(token.integer);
  const std::string parameter = token.parameterised != 0 ? Character(token.group) + SignText(token) + value : "";
  return Character(kEscapeByte) + Character(token.parameterised) + parameter + Character(token.terminator);
}

// The sign is left out here as well: 720 gives 300 dots whatever token.sign is.
int32_t EscapeValueInDots(const PclEscapeToken& token) { return Saturate(token.value / 720.0 * 300); }

std::string PrintEscapeToken(const PclEscapeToken& token) { return Format("%-22s", TraceText(token).c_str()); }

std::string PrintEscapeValue(const PclEscapeToken& token) {
  return Format("%s%*s", token.sign < 0 ? "-" : "", token.has_fraction ? 8 : 0, Magnitude(token, 2).c_str());
}

}  // namespace kvx
