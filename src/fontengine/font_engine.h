// The font engine's life, and the changes to the set of QX1 files it serves.
//
// Files come from the file layer, so they are known by their base names, in any letter case. Adding, reloading or
// forgetting one leaves the requests and cached glyphs of all others alone, but may renumber the faces.
#pragma once

#include <string_view>

namespace kvx {

// Scans the font directory, unless that was done and `rescan` is false, and makes the default symbol set current.
// The engine then answers exactly as after a cold start, though what was cached from unchanged files is kept. False
// when there is no face at all.
bool FontEngineInit(bool rescan = true);
void FontEngineShutdown();

// Adds one file without listing the directory, or reads it again when it is known: requests for its faces then draw
// the new glyphs. False when its face list is damaged; a file that is missing or no font just has no faces.
bool FontEngineAddFontFile(std::string_view name);
// Requests for the file's faces draw nothing from now on.
void FontEngineForgetFontFile(std::string_view name);
// Lists the directory, adds the files that are not known yet and reads again those that changed.
bool FontEngineAddNewFiles();

}  // namespace kvx
