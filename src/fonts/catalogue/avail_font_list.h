// A list of catalogued fonts. Order matters: of two fonts that score alike, the earlier is chosen.
#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "fonts/catalogue/avail_font.h"

namespace kvx {

class CAvailFontList {
 public:
  CAvailFont& Append(std::unique_ptr<CAvailFont> font);
  // The equal font when there is one.
  CAvailFont& AddUnique(std::unique_ptr<CAvailFont> font);
  // Takes over from an equal font, which ends at the offset.
  CAvailFont& AddDownload(std::unique_ptr<CAvailFont> font, InputOffset offset);
  void RemoveAll() { *this = {}; }

  // Ends every version of the ID that is older than the offset.
  void EndOlderVersions(int32_t font_id, InputOffset offset);
  void RemoveEnded(InputOffset now);

  // The font that beats `best_score`, which then becomes its score. This and the searches give null for none. A font
  // that would beat it is first asked of `usable`, which may rule it out.
  using Usable = bool (*)(CAvailFont& font);
  CAvailFont* SelectBest(const FontCriteria& criteria, int32_t& best_score, Usable usable = nullptr) const;
  CAvailFont* FindEqual(const FontTraits& traits) const;
  CAvailFont* FindEqualValid(const FontTraits& traits, InputOffset offset) const;
  CAvailFont* FindValidById(int32_t font_id, InputOffset offset) const;
  CAvailFont* FindTypeface(uint16_t typeface) const;
  // In list order: every font choice and most downloads look for an ID among thousands of soft fonts.
  std::span<CAvailFont* const> WithId(int32_t font_id) const;

  size_t size() const { return fonts_.size(); }
  CAvailFont* First() const { return fonts_.empty() ? nullptr : fonts_.front().get(); }
  auto begin() const { return fonts_.begin(); }
  auto end() const { return fonts_.end(); }

 private:
  template <typename Predicate>
  CAvailFont* FindFirst(Predicate matches) const;
  void Unindex(const CAvailFont& font);
  template <typename Fonts>
  static CAvailFont* SelectBestOf(const Fonts& fonts, const FontCriteria& criteria, int32_t& best_score, Usable usable);

  std::vector<std::unique_ptr<CAvailFont>> fonts_;
  std::unordered_map<int32_t, std::vector<CAvailFont*>> by_id_;
};

}  // namespace kvx
