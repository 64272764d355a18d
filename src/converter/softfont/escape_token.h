// Parses the escape sequences of a soft-font file, a parameter at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/byte_reader.h"

namespace kvx {

enum class EscapeTokenKind : uint8_t { kEscape = 0, kShiftOut = 14, kShiftIn = 15 };

struct PclEscapeToken {
  bool more_follow = false;     // another parameter of the same sequence comes next
  bool next_is_escape = false;  // an ESC cut the parameter short; it is still to be read
  EscapeTokenKind kind = EscapeTokenKind::kEscape;
  uint8_t parameterised = 0;
  uint8_t group = 0;       // 0 when there is none
  uint8_t terminator = 0;  // likewise
  int32_t sign = 0;        // the two values below do not carry it
  uint32_t integer = 0;    // 0 when there is a fraction
  float value = 0;
  bool has_fraction = false;
};

inline constexpr uint8_t kEscapeByte = 27;

constexpr bool IsEscapeByte(int byte) { return byte == kEscapeByte; }
constexpr bool IsParameterisedCharacter(int byte) { return byte >= 33 && byte <= 47; }
constexpr bool IsLowerTerminator(int byte) { return byte >= 96 && byte <= 126; }

constexpr PclEscapeToken InitEscapeToken(uint8_t byte_after_escape) { return {.parameterised = byte_after_escape}; }
// Returns token.more_follow.
bool ParseEscapeParameter(PclEscapeToken& token, ByteReader& in);
// The first parameter of the next sequence; nothing at the end of the input.
std::optional<PclEscapeToken> ReadEscapeToken(ByteReader& in);

// The parameter as a sequence of its own.
std::string WriteEscapeToken(const PclEscapeToken& token);
// The value taken as decipoints, at 300 dots an inch.
int32_t EscapeValueInDots(const PclEscapeToken& token);

// For traces.
std::string PrintEscapeToken(const PclEscapeToken& token);
std::string PrintEscapeValue(const PclEscapeToken& token);

}  // namespace kvx
