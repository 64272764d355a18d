// The numbered errors that stop a job, and the fatal error that stops the process.
#pragma once

#include <cstdint>
#include <string_view>

namespace kvx {

// The rows of the error message table that the library reports.
enum class ErrorCode : uint16_t {
  kIllegalObject = 9,
  kDocumentTooComplex = 10,
  kUnableToLoadFont = 16,
  kOutOfMemory = 17,
};

inline constexpr uint16_t kErrorReported = 0x200;
inline constexpr uint16_t kErrorHostCancelled = 0xFFFF;

// 0, or code | kErrorReported, or kErrorHostCancelled. While it is nonzero no more of the job is read.
uint16_t ErrorStatus();
void SetErrorStatus(uint16_t status);

// Stops the job and logs why. Never throws.
void ReportError(ErrorCode code) noexcept;

// The text of the error that stopped the job; empty when none did.
std::string_view ReportedErrorText();

// For broken invariants only: notes the text in "FatalErr.txt", shows it and ends the process with exit code 1.
[[noreturn]] void FatalError(std::string_view text);

}  // namespace kvx
