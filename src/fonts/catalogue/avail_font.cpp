/*
 * Scores a catalogue font against a request and manages the life of downloaded fonts. A score is a
 * sum of points whose sizes rank the criteria: a full match on one outweighs everything ranked
 * below it together. A font that cannot be chosen scores 0. A download can be chosen only while it
 * has a conversion that has not failed, and ending it takes that conversion away.
 */
#include "fonts/catalogue/avail_font.h"

#include <cstdlib>

#include "fonts/download/converted_font.h"

namespace kvx {
namespace {

constexpr int32_t kSpecialPurposePoints = 20'000'000;
constexpr int32_t kFontIdPoints = 10'000'000;
constexpr int32_t kSymbolSetPoints = 500'000;
constexpr int32_t kPitchPoints = 200'000;
constexpr int32_t kSpacingPoints = 100'000;
constexpr int32_t kHeightPoints = 50'000;
constexpr int32_t kStylePoints = 5'000;
constexpr int32_t kWeightPoints = 1'000;
constexpr int32_t kTypefacePoints = 500;
constexpr int32_t kBitmapHeightBonus = 50;
constexpr int32_t kPointsPerWeightStep = 5;

// The difference, in decipoints or 1/18000 inch, at which a height or a width earns nothing.
constexpr int32_t kWorstDifference = 1000;

constexpr uint16_t kCourier = 3;
constexpr uint16_t kCourierNew = 4099;

// Typeface 3 also admits a host font of typeface 4099, though that font then earns no typeface
// points.
bool IsWinFontAskedFor(const CAvailFont& font, const FontCriteria& criteria) {
  return font.MatchesId(criteria) || font.MatchesTypeface(criteria) ||
         (font.typeface == kCourierNew && criteria.typeface == kCourier);
}

int32_t Nearness(int32_t full_points, int32_t difference) {
  // Each unit of difference costs a thousandth of the full points: 50 for a height, 200 for a
  // pitch. At 1000 units nothing is left.
  return difference < kWorstDifference ? full_points - full_points / kWorstDifference * difference : 0;
}

int32_t SymbolSetScore(const FontTraits& font, const FontCriteria& criteria) {
  // The extra 2 and 1 only break ties: an exact set goes before an unbound one, and that before
  // one for any set.
  if (font.symbol_set == criteria.symbol_set) return kSymbolSetPoints + 2;
  if (font.symbol_set == kUnboundSymbolSet) return kSymbolSetPoints + 1;
  return font.symbol_set == kAnySymbolSet ? kSymbolSetPoints : 0;
}

// A scalable font comes just behind a bitmap font that fits exactly, in pitch and in height alike.
int32_t PitchScore(const FontTraits& font, const FontCriteria& criteria) {
  if (font.pitch == 0) return Nearness(kPitchPoints, 1);
  // In 1/18000 inch, 10 characters per inch are 1800 wide and 12 are 1500. The difference of 300
  // costs 60,000 and leaves 140,000 points.
  return Nearness(kPitchPoints, std::abs(criteria.width * 10 - kWidthTimesPitch * 10 / font.pitch));
}

int32_t HeightScore(const FontTraits& font, const FontCriteria& criteria) {
  // For a request of 120, a scalable font gets 50,000, a bitmap of 120 gets 50,050 and one of 118
  // gets 49,950, so the scalable font beats the last.
  const int32_t points = Nearness(kHeightPoints, font.size == 0 ? 0 : std::abs(font.size - criteria.height));
  return points > 0 && font.type == FontType::kBitmap ? points + kBitmapHeightBonus : points;
}

int32_t WeightScore(const FontTraits& font, const FontCriteria& criteria) {
  // Weights of opposite sign, or zero against another weight, earn nothing; 3 against 5 earns 990.
  const bool same_side = font.weight == criteria.weight || font.weight * criteria.weight > 0;
  return same_side ? kWeightPoints - kPointsPerWeightStep * std::abs(font.weight - criteria.weight) : 0;
}

}  // namespace

int32_t CAvailFont::Score(const FontCriteria& criteria) const {
  if (!IsChoosable() || (win_font && !IsWinFontAskedFor(*this, criteria))) return 0;

  int32_t score = SymbolSetScore(*this, criteria) + WeightScore(*this, criteria);
  // Only one of the two counts: pitch when fixed spacing is asked for, otherwise height.
  score += criteria.spacing == 0 ? PitchScore(*this, criteria) : HeightScore(*this, criteria);
  if (style & criteria.style & kSpecialPurposeStyle) score += kSpecialPurposePoints;
  if (MatchesId(criteria)) score += kFontIdPoints;
  if (spacing == criteria.spacing) score += kSpacingPoints;
  if (style == static_cast<uint16_t>(criteria.style)) score += kStylePoints;
  if (MatchesTypeface(criteria)) score += kTypefacePoints;
  return score;
}

bool CAvailDlFont::IsChoosable() const { return !missing && converted && !converted->failed(); }

bool CAvailDlFont::IsValidAt(InputOffset offset) const {
  // The end is exclusive: a font created at 100 and deleted at 250 is valid from 100 to 249.
  return created_at <= offset && (!deleted_at || offset < *deleted_at);
}

void CAvailDlFont::EndAt(InputOffset offset) {
  // The first end stands; a later call must not extend the font's life.
  if (deleted_at) return;
  deleted_at = offset;
  // Retired before this reference is dropped, because other holders of the shared conversion learn
  // of the end only through it.
  if (converted) converted->Retire();
  converted.reset();
}

// An empty name means that this font has not yet taken over the results, even if a clone has
// already had the conversion done.
bool CAvailDlFont::NeedsConversion() const { return converted && (name.empty() || converted->IsOutOfDate()); }

bool CAvailDlFont::SaveAndConvert() {
  // The clones of an unbound font share one conversion, so it may have been done.
  if (!converted || !converted->BringUpToDate()) return false;
  name = converted->face_name();
  qx1_file = converted->file();
  return true;
}

}  // namespace kvx
