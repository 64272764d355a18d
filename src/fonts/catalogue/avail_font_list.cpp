/*
 * Keeps the catalogue's fonts, ends and removes old downloads, and picks the font that best
 * answers a request. One list owns the fonts in the order they were added, and an index by font ID
 * points into it, so adding and removing must change both. Ending a font only limits its validity;
 * it stays in the list until RemoveEnded is called. Searches by ID use the index, the others go
 * through the whole list.
 */
#include "fonts/catalogue/avail_font_list.h"

#include <algorithm>
#include <utility>

#include "runtime/reserve.h"

namespace kvx {
namespace {

// The two overloads let SelectBestOf run over the index's plain pointers and over the owning list
// alike.
CAvailFont* Address(CAvailFont* font) { return font; }
CAvailFont* Address(const std::unique_ptr<CAvailFont>& font) { return font.get(); }

}  // namespace

template <typename Predicate>
CAvailFont* CAvailFontList::FindFirst(Predicate matches) const {
  for (const auto& font : fonts_) {
    if (matches(*font)) return font.get();
  }
  return nullptr;
}

CAvailFont& CAvailFontList::Append(std::unique_ptr<CAvailFont> font) {
  std::vector<CAvailFont*>& same_id = by_id_[font->font_id];
  // Room in the index is reserved before the list takes the font, so that the two do not disagree
  // when memory runs out.
  ReserveMore(same_id, 1);
  CAvailFont& added = *fonts_.emplace_back(std::move(font));
  same_id.push_back(&added);
  return added;
}

CAvailFont& CAvailFontList::AddUnique(std::unique_ptr<CAvailFont> font) {
  CAvailFont* equal = FindEqual(*font);
  // When an equal font exists, the one passed in is destroyed and the caller gets the existing
  // one.
  return equal ? *equal : Append(std::move(font));
}

CAvailFont& CAvailFontList::AddDownload(std::unique_ptr<CAvailFont> font, InputOffset offset) {
  // The old font ends where the new one is added, so text before this offset can still find it.
  if (CAvailFont* equal = FindEqualValid(*font, offset)) equal->EndAt(offset);
  return Append(std::move(font));
}

void CAvailFontList::EndOlderVersions(int32_t font_id, InputOffset offset) {
  for (const auto& font : fonts_) {
    // Testing the offset before spares a font created right here: at 500, one created at 300 ends,
    // but one created at 500 stays.
    if (font->font_id == font_id && font->IsValidAt(offset - 1)) font->EndAt(offset);
  }
}

void CAvailFontList::RemoveEnded(InputOffset now) {
  std::erase_if(fonts_, [&](const auto& font) {
    if (font->IsValidAt(now)) return false;
    // Must happen while the font still exists, as Unindex reads its ID and looks for its address.
    Unindex(*font);
    return true;
  });
}

// Takes no memory, so that a job that ran out can still end.
void CAvailFontList::Unindex(const CAvailFont& font) {
  const auto entry = by_id_.find(font.font_id);
  if (entry == by_id_.end()) return;
  std::erase(entry->second, &font);
  // An ID without fonts leaves the index altogether.
  if (entry->second.empty()) by_id_.erase(entry);
}

template <typename Fonts>
CAvailFont* CAvailFontList::SelectBestOf(const Fonts& fonts, const FontCriteria& criteria, int32_t& best_score,
                                         Usable usable) {
  CAvailFont* best = nullptr;
  for (const auto& font : fonts) {
    const int32_t score = font->Score(criteria);
    // The score must be beaten, not equalled, so the first of equal fonts wins, and with a
    // starting score of 0 non-candidates drop out. `usable` is asked only about a font that would
    // otherwise win.
    if (score <= best_score || (usable && !usable(*font))) continue;
    best_score = score;
    best = Address(font);
  }
  return best;
}

CAvailFont* CAvailFontList::SelectBest(const FontCriteria& criteria, int32_t& best_score, Usable usable) const {
  // A candidate of the asked ID outscores every other font, unless a special purpose is asked for too.
  if (criteria.font_id != kNoFontId && (criteria.style & kSpecialPurposeStyle) == 0) {
    // Starts from 0 rather than the caller's score, to tell an ID without a usable font, which
    // needs the full search, from one whose font merely loses to the caller's best.
    int32_t id_score = 0;
    CAvailFont* const best = SelectBestOf(WithId(criteria.font_id), criteria, id_score, usable);
    if (best && id_score <= best_score) return nullptr;
    // The caller's score is raised along with the result, so that a search of another list can
    // continue from it.
    if (best) return best_score = id_score, best;
  }
  return SelectBestOf(fonts_, criteria, best_score, usable);
}

std::span<CAvailFont* const> CAvailFontList::WithId(int32_t font_id) const {
  const auto found = by_id_.find(font_id);
  // The span looks into the index itself, so it must not be kept while fonts are added or removed.
  return found == by_id_.end() ? std::span<CAvailFont* const>() : found->second;
}

CAvailFont* CAvailFontList::FindEqual(const FontTraits& traits) const {
  // Looks at all fonts, ended ones included, unlike FindEqualValid.
  return FindFirst([&](const CAvailFont& font) { return font.IsEqual(traits); });
}

CAvailFont* CAvailFontList::FindEqualValid(const FontTraits& traits, InputOffset offset) const {
  // Equal fonts have the same ID.
  const auto fonts = WithId(traits.font_id);
  const auto found = std::ranges::find_if(
      fonts, [&](const CAvailFont* font) { return font->IsEqual(traits) && font->IsValidAt(offset); });
  return found == fonts.end() ? nullptr : *found;
}

CAvailFont* CAvailFontList::FindValidById(int32_t font_id, InputOffset offset) const {
  const auto fonts = WithId(font_id);
  // If several fonts of the ID are valid, the one added first is returned.
  const auto found = std::ranges::find_if(fonts, [&](const CAvailFont* font) { return font->IsValidAt(offset); });
  return found == fonts.end() ? nullptr : *found;
}

CAvailFont* CAvailFontList::FindTypeface(uint16_t typeface) const {
  // Validity is not tested here, so an ended download may be returned until it is removed.
  return FindFirst([&](const CAvailFont& font) { return font.typeface == typeface; });
}

}  // namespace kvx
