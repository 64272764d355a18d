// The log file in the work directory. With the default settings nothing is written.
#pragma once

#include <string_view>

namespace kvx {

void LogError(std::string_view text);
void LogWarning(std::string_view text);
void LogMessage(std::string_view text);
// Only when the diagnostics setting is on.
void LogDiagnostic(std::string_view text);

// An error of the font layer: logged, cut to 99 characters, and traced.
void HPLibError(std::string_view text);

// Shows a message box, or logs the text when the settings say so. Returns the button pressed; 1 is OK.
int MessageBoxOrLog(std::string_view text, std::string_view caption);

}  // namespace kvx
