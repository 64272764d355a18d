// The font map, "kvx32.map": it marks built-in fonts, names the default font and adds optional fonts to the catalogue.
#pragma once

#include <string>

namespace kvx {

// Starts the catalogue afresh for a job. False, with no optional fonts, when the file cannot be read.
bool ReadFontMap(const std::string& path);

// Replaces the file with the catalogue as it stands.
bool WriteFontMap(const std::string& path);

}  // namespace kvx
