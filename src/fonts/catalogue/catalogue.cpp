#include "fonts/catalogue/catalogue.h"

#include "job/input.h"

namespace kvx {
namespace {

struct CatalogueState {
  FontCatalogue catalogue;
  uint64_t revision = 0;
};

CatalogueState state;

}  // namespace

const FontCatalogue& Catalogue() { return state.catalogue; }

FontCatalogue& EditCatalogue() {
  ++state.revision;
  return state.catalogue;
}

uint64_t CatalogueRevision() { return state.revision; }

void ResetFontListsForJob() {
  FontCatalogue& catalogue = EditCatalogue();
  catalogue.default_font = nullptr;
  catalogue.optional = {};
  catalogue.downloads = {};
  for (const CAvailFontList* list : catalogue.Lists()) {
    for (const auto& font : *list) font->missing = false;
  }
}

void ResetAllFontLists() { EditCatalogue() = FontCatalogue(); }

const CAvailFont* FindFontById(int32_t font_id) {
  const FontCatalogue& lists = Catalogue();
  for (const CAvailFontList* list : {&lists.downloads, &lists.base, &lists.win_fonts, &lists.optional}) {
    if (const CAvailFont* font = list->FindValidById(font_id, GetInputOffset())) return font;
  }
  return nullptr;
}

FontCriteria CriteriaFromFont(const CAvailFont& font) {
  return {.font_id = font.font_id,
          .symbol_set = font.symbol_set,
          .width = WidthOfPitch(font.pitch),
          .height = Saturate<int16_t>(font.size),
          .spacing = static_cast<uint8_t>(font.spacing),
          .style = static_cast<int8_t>(font.style),
          .weight = static_cast<int8_t>(font.weight),
          .typeface = font.typeface,
          .win_font = font.win_font != 0,
          .width_scale = font.width_scale};
}

bool CriteriaFromDefaultFont(FontCriteria& criteria) {
  const CAvailFont* font = Catalogue().default_font;
  if (!font) return false;
  const FontCriteria before = std::exchange(criteria, CriteriaFromFont(*font));
  if (criteria.width == 0) criteria.width = before.width;
  if (criteria.height == 0) criteria.height = before.height;
  return true;
}

}  // namespace kvx
