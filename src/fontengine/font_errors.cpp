#include "fontengine/font_errors.h"

#include <string_view>

#include "runtime/log.h"

namespace kvx {
namespace {

// By code.
constexpr std::string_view kFontEngineErrors[] = {
    "",
    "Invalid font type",
    "Cannot lock font",
    "LaserJet font not found",
    "Point out of range!",
    "No last path",
    "Illegal display command",
    "Fill coord out of range!",
    "Error reading bitmap data",
    "Too Many Fonts",
    "Too Many Fonts",
    "Error reading face name list",
    "Error in reading font file",
    "Bitmap already locked",
    "Bitmap not locked",
    "Out of memory",
    "Font Cache Error!",
    "Table already locked",
    "Table not locked",
    "Too many rules",
    "Invalid rule version",
    "Error reading rule header",
    "Error reading rule data",
    "Too many faces",
    "Invalid font file",
    "Font already locked",
    "Font not locked",
    "Stroke pen is too large",
    "Glyph too complex",
};

FontError last_error = FontError::kNone;

}  // namespace

std::nullopt_t ReportFontError(FontError error) {
  last_error = error;
  HPLibError(kFontEngineErrors[static_cast<int>(error)]);
  return std::nullopt;
}

FontError GetLastFontError() { return last_error; }

}  // namespace kvx
