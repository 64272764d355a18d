// The font catalogue: every font against which a selection can be matched.
#pragma once

#include <array>

#include "fonts/catalogue/avail_font_list.h"
#include "fonts/catalogue/builtin_fonts.h"

namespace kvx {

struct FontCatalogue {
  CAvailFontList base = BuiltinFontTable();
  CAvailFontList win_fonts = BuiltinWinFontTable();
  CAvailFontList optional;
  CAvailFontList downloads;
  const CAvailFont* default_font = nullptr;  // as the font map marks it

  std::array<const CAvailFontList*, 4> Lists() const { return {&base, &win_fonts, &optional, &downloads}; }
};

const FontCatalogue& Catalogue();
// For every change that can alter a choice: it moves the revision on.
FontCatalogue& EditCatalogue();
uint64_t CatalogueRevision();

// Empties the optional and download lists, and gives the missing fonts another chance.
void ResetFontListsForJob();
// Back to the built-in tables as they are in a library just loaded.
void ResetAllFontLists();

// The font that this ID selects now; null for none.
const CAvailFont* FindFontById(int32_t font_id);

// The request that describes the font.
FontCriteria CriteriaFromFont(const CAvailFont& font);
// A scalable default font leaves the width and height as they are. False when there is none.
bool CriteriaFromDefaultFont(FontCriteria& criteria);

}  // namespace kvx
