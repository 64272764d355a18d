// Loads ahead of their use the fonts that the font map marks for permanent download.
#pragma once

#include "fonts/catalogue/avail_font.h"

namespace kvx {

// Whether the font got a slot.
bool DownloadPermanent(const CAvailFont& font);
// Stops at the first failure, which is logged.
bool DownloadAllPermanentFonts();
// Marks the fonts that were to be loaded again as to be loaded for the first time.
void ResetAllDownloadStatus();

}  // namespace kvx
