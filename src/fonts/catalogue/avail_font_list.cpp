#include "fonts/catalogue/avail_font_list.h"

#include <utility>

namespace kvx {

template <typename Predicate>
CAvailFont* CAvailFontList::FindFirst(Predicate matches) const {
  for (const auto& font : fonts_) {
    if (matches(*font)) return font.get();
  }
  return nullptr;
}

CAvailFont& CAvailFontList::Append(std::unique_ptr<CAvailFont> font) { return *fonts_.emplace_back(std::move(font)); }

CAvailFont& CAvailFontList::AddUnique(std::unique_ptr<CAvailFont> font) {
  CAvailFont* equal = FindEqual(*font);
  return equal ? *equal : Append(std::move(font));
}

CAvailFont& CAvailFontList::AddDownload(std::unique_ptr<CAvailFont> font, InputOffset offset) {
  if (CAvailFont* equal = FindEqualValid(*font, offset)) equal->EndAt(offset);
  return Append(std::move(font));
}

void CAvailFontList::EndOlderVersions(int32_t font_id, InputOffset offset) {
  for (const auto& font : fonts_) {
    if (font->font_id == font_id && font->IsValidAt(offset - 1)) font->EndAt(offset);
  }
}

void CAvailFontList::RemoveEnded(InputOffset now) {
  std::erase_if(fonts_, [&](const auto& font) { return !font->IsValidAt(now); });
}

CAvailFont* CAvailFontList::SelectBest(const FontCriteria& criteria, int32_t& best_score) const {
  CAvailFont* best = nullptr;
  for (const auto& font : fonts_) {
    const int32_t score = font->Score(criteria);
    if (score <= best_score) continue;
    best_score = score;
    best = font.get();
  }
  return best;
}

CAvailFont* CAvailFontList::FindEqual(const FontTraits& traits) const {
  return FindFirst([&](const CAvailFont& font) { return font.IsEqual(traits); });
}

CAvailFont* CAvailFontList::FindEqualValid(const FontTraits& traits, InputOffset offset) const {
  return FindFirst([&](const CAvailFont& font) { return font.IsEqual(traits) && font.IsValidAt(offset); });
}

CAvailFont* CAvailFontList::FindValidById(int32_t font_id, InputOffset offset) const {
  return FindFirst([&](const CAvailFont& font) { return font.font_id == font_id && font.IsValidAt(offset); });
}

CAvailFont* CAvailFontList::FindTypeface(uint16_t typeface) const {
  return FindFirst([&](const CAvailFont& font) { return font.typeface == typeface; });
}

}  // namespace kvx
