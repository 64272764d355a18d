// One font selection: the characteristics or ID that a job asks for, and what the font layer made of them.
#pragma once

#include <cstdint>

namespace kvx {

// The slot of a loaded font. Any value may be passed anywhere: one that names no font measures and draws nothing.
using FontHandle = int32_t;
inline constexpr FontHandle kNoFont = -1;

inline constexpr int32_t kNoFontId = -1;

enum class FontCharacteristic : uint8_t {
  kSymbolSet,
  kSpacing,
  kPitch,
  kHeight,
  kStyle,
  kStrokeWeight,
  kTypeface,
  kFontId,
};

// The bit of FontSelection::given.
constexpr uint32_t MaskOf(FontCharacteristic which) { return 1u << static_cast<int>(which); }

enum class SelectById : uint8_t { kNo, kYes, kCancelled };

struct FontSelection {
  int32_t symbol_set = 0;  // number * 32 + letter - 64
  int32_t spacing = 0;     // 0 fixed, 1 proportional
  int32_t pitch = 0;       // 1/100 characters per inch
  int32_t height = 0;      // 1/100 point
  int32_t style = 0;
  int32_t stroke_weight = 0;
  int32_t typeface = 0;
  int32_t font_id = kNoFontId;
  int32_t direction = 0;  // total direction, in quarter turns
  uint32_t given = 0;     // the characteristics that commands have given
  bool reselect = true;   // the owner's note that it must be realised again
  SelectById select_by_id = SelectById::kNo;

  // The font layer writes the rest.
  bool realised = false;
  FontHandle handle = kNoFont;
  uint64_t load_serial = 0;        // tells the font from later ones in the same slot
  int32_t kind = 0;                // the variant asked of the engine: bit 0 bold, bit 1 italic
  int32_t hmi = 0;                 // 1/7200 inch
  int32_t hmi_dots = 0;            // 1/1800 inch
  int32_t underline_distance = 0;  // 1/7200 inch below the baseline
  bool fixed_pitch = false;

  bool operator==(const FontSelection&) const = default;
};

}  // namespace kvx
