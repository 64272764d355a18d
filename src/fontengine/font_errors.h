// The engine's numbered errors. They are logged and cost a glyph or a face, never the job.
#pragma once

#include <optional>

namespace kvx {

// The rows of the message table that the engine reports.
enum class FontError {
  kNone = 0,
  kInvalidFontType = 1,
  kPointOutOfRange = 4,
  kNoLastPath = 5,
  kIllegalDisplayCommand = 6,
  kReadingBitmapData = 8,
  kTooManyFaces = 10,
  kReadingFaceList = 11,
  kReadingFontFile = 12,
  kOutOfMemory = 15,
  kTooManyRules = 19,
  kInvalidRuleVersion = 20,
  kReadingRuleHeader = 21,
  kReadingRuleData = 22,
  kInvalidFontFile = 24,
  // Not a fault of the file: the glyph would take more work or memory than any real one (limits::kGlyphScanSteps,
  // limits::kStyledGlyphBytes).
  kGlyphTooComplex = 28,
};

// Gives the empty result for the caller to return.
std::nullopt_t ReportFontError(FontError error);
FontError GetLastFontError();

}  // namespace kvx
