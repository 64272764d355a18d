// The converter's numbered messages: their texts, how they reach the host, and the exception that
// abandons a conversion.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvx {

// The rows of the message table that the converter reports. The numbers never change.
enum class ConverterMessage {
  kCantOpen = 0,  // takes the path
  kWriteError = 1,
  kTooMuchOutlineData = 2,
  kOutOfMemory = 3,
  kInvalidFontData = 4,
  kReadError = 6,
  kBadKernData = 7,
  kInterrupted = 9,
};

// What stands in for "^1" to "^4" in a message.
using ConverterMessageArgs = std::array<std::string_view, 4>;

// The text as it stands in the table, placeholders and all; empty for an unknown number.
const char* GetConverterMessageText(ConverterMessage message);

// The second text when it has any, else the first, cut to 124 characters.
std::string ChooseNonEmptyText(std::string_view first, std::string_view second);

// Fills in the placeholders of `text`; "^^" gives a caret. The result is cut to 255 characters.
std::string ExpandPlaceholders(std::string_view text, const ConverterMessageArgs& args);

std::string FormatConverterMessage(ConverterMessage message, const ConverterMessageArgs& args = {});

// These post the formatted message to the current callback as a notice.
void ReportConverterMessage(ConverterMessage message);
void ReportConverterMessageArgs(ConverterMessage message, const ConverterMessageArgs& args);
// Adds the system's text for errno, if that is set.
void ReportConverterMessageErrno(ConverterMessage message, const ConverterMessageArgs& args);

// Carries the formatted message to whoever started the conversion, who reports it.
class ConversionAbandoned : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// These throw ConversionAbandoned.
[[noreturn]] void FailConversion(ConverterMessage message, const ConverterMessageArgs& args = {});
[[noreturn]] void FailConversionErrno(ConverterMessage message, const ConverterMessageArgs& args = {});

}  // namespace kvx
