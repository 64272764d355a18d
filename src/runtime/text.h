// ASCII text handling that does not depend on the host's locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace kvx {

constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

// The text of a fixed field: up to its first NUL, or all of it.
constexpr std::string_view UpToNul(std::string_view field) { return field.substr(0, field.find('\0')); }

// As atoi: blanks, a sign, then decimal digits; 0 without digits, and the nearest value when too large.
int32_t LeadingNumber(std::string_view text);

// printf into a string. The format is always the library's own, never text from a job or a font.
KVX_PRINTF_LIKE std::string Format(const char* format, ...);

}  // namespace kvx
