/*
 * Fonts marked in any of the catalogue's lists are loaded by way of selection criteria. Both
 * permanent statuses count as marked, and ResetAllDownloadStatus folds the second back into the
 * first.
 */
#include "fonts/catalogue/permanent_fonts.h"

#include <algorithm>
#include <vector>

#include "fonts/catalogue/catalogue.h"
#include "fonts/loaded_fonts.h"
#include "runtime/log.h"

namespace kvx {

bool DownloadPermanent(const CAvailFont& font) { return LoadFontFromCriteria(CriteriaFromFont(font), 0) != kNoFont; }

bool DownloadAllPermanentFonts() {
  // Collected first, because choosing a font can add to the catalogue.
  std::vector<const CAvailFont*> marked;
  for (const CAvailFontList* list : Catalogue().Lists()) {
    for (const auto& font : *list) {
      const DownloadStatus status = font->download_status;
      if (status == DownloadStatus::kPermanent || status == DownloadStatus::kPermanentAgain) marked.push_back(&*font);
    }
  }
  // With no marked font this is true at once. After a failure the remaining fonts are not tried,
  // and those already loaded are not undone here.
  if (std::ranges::all_of(marked, [](const CAvailFont* font) { return DownloadPermanent(*font); })) return true;
  LogWarning("Error downloading permanent font");
  return false;
}

void ResetAllDownloadStatus() {
  for (const CAvailFontList* list : EditCatalogue().Lists()) {
    for (const auto& font : *list) {
      if (font->download_status == DownloadStatus::kPermanentAgain) font->download_status = DownloadStatus::kPermanent;
    }
  }
}

}  // namespace kvx
