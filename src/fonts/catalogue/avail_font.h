// One font of the catalogue, and how well it answers a request.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fonts/catalogue/font_criteria.h"
#include "job/input.h"

namespace kvx {

class ConvertedFont;

enum class FontType : uint16_t { kBitmap, kScalable, kTrueType };

// What the font map asks for: to load the font at once, the first time or again.
enum class DownloadStatus : uint16_t { kNone, kPermanent, kPermanentAgain };

inline constexpr uint16_t kAnySymbolSet = 0xFFFF;
// That of a download which takes its symbol set from the request.
inline constexpr uint16_t kUnboundSymbolSet = 56;
// A font with this bit in its style is preferred to all others by a request that has it too.
inline constexpr uint16_t kSpecialPurposeStyle = 0x20;

// What makes two fonts the same font.
struct FontTraits {
  int32_t font_id = kNoFontId;
  uint16_t typeface = 0;
  uint16_t spacing = 0;
  uint16_t pitch = 0;  // 1/100 characters per inch; 0 when scalable
  uint16_t size = 0;   // decipoints; 0 when scalable
  int16_t weight = 0;
  uint16_t style = 0;
  FontType type = FontType::kBitmap;
  uint16_t symbol_set = 0;
  int32_t hmi = 0;  // the pitch of a proportional font's space

  bool operator==(const FontTraits&) const = default;
};

struct CAvailFont : FontTraits {
  CAvailFont() = default;
  CAvailFont(const CAvailFont&) = default;
  CAvailFont& operator=(const CAvailFont&) = default;
  virtual ~CAvailFont() = default;

  bool IsEqual(const FontTraits& other) const { return other == *this; }
  bool IsProportional() const { return spacing != 0; }
  bool MatchesId(const FontCriteria& criteria) const { return criteria.font_id == font_id && font_id != kNoFontId; }
  bool MatchesTypeface(const FontCriteria& criteria) const { return criteria.typeface == typeface; }

  // 0 when the font is no candidate.
  int32_t Score(const FontCriteria& criteria) const;
  virtual bool IsChoosable() const { return !missing; }

  // A resident font is always valid and never needs converting.
  virtual bool IsValidAt(InputOffset /*offset*/) const { return true; }
  virtual void EndAt(InputOffset /*offset*/) {}
  virtual bool NeedsConversion() const { return false; }
  virtual bool SaveAndConvert() { return true; }

  std::string name;  // of the engine's face; a download has none until it is converted
  std::string qx1_file;
  DownloadStatus download_status = DownloadStatus::kNone;
  uint8_t win_font = 0;      // not 0: stands for a host face; only a request for its ID or its typeface gets it
  uint16_t width_scale = 0;  // percent
  bool missing = false;      // the engine has no such face; holds for one job
  bool transient = false;    // not written to the font map

  std::shared_ptr<ConvertedFont> converted;  // of a download, until it is ended
};

// A soft font of the job, between its header and its deletion.
struct CAvailDlFont final : CAvailFont {
  bool IsChoosable() const override;
  bool IsValidAt(InputOffset offset) const override;
  void EndAt(InputOffset offset) override;
  bool NeedsConversion() const override;
  bool SaveAndConvert() override;

  InputOffset created_at = 0;
  std::optional<InputOffset> deleted_at;
};

}  // namespace kvx
