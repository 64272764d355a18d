// What the fonts and the downloaded resources, macros included, do at each step in the life of the library.
#pragma once

#include "fonts/font_selection.h"

namespace kvx {

// After the settings have their paths.
void StartFontLibrary();
// Also clears away what an aborted job left.
void ShutdownFontLibrary();

// Clears away what an aborted job left, reads the font map and starts the engine at the device resolution. False when
// there are no fonts.
[[nodiscard]] bool BeginFontJob();
// Leaves no resource, loaded font or converted file behind. Safe at any time, also twice.
void EndFontJob();

// Between jobs: reads the font map and the font folder again, without the converted downloads. False when there are no
// fonts.
bool ReloadFonts();

// At the start of a page: follows the device resolution.
void RefreshFontDevices();
// Before a page is rendered: its fonts get the characters that were downloaded since they were loaded.
void PrepareFontsForRendering();
// After the display list is deleted: releases the fonts and converted downloads that are no longer in use.
void EndPageFonts(FontHandle primary, FontHandle secondary);

// A printer reset: deletes the temporary macros and fonts, and releases every loaded font and assigned ID.
void ResetDownloadedResources();

}  // namespace kvx
