// An entry line of the font map: one catalogued font as fifteen fields.
#pragma once

#include <string>
#include <string_view>

#include "fonts/catalogue/avail_font.h"

namespace kvx {

// Whether the line is an entry: it is indented and not blank.
bool IsEntryLine(std::string_view line);
// Whether the entry is starred as the default font.
bool IsDefaultMarker(std::string_view line);

// A field that is absent or no number is 0.
CAvailFont ParseLine(std::string_view line);

// Both end in a line feed.
std::string FormatHeader();
std::string FormatLine(const CAvailFont& font, bool is_default);

}  // namespace kvx
