// The primary and secondary font selections. Commands only note what they want; the font is found when it is needed.
#pragma once

#include <cstdint>

#include "fonts/downloads.h"
#include "pcl/environment.h"
#include "pcl/escape_value.h"

namespace kvx {

void PclSetFontCharacteristic(FontSlot slot, FontCharacteristic which, const EscapeValue& value);
void PclSelectDefaultFont(FontSlot slot);
// The job defaults, in the current direction.
FontSelection PclResetFontSelection();
// 0 ten characters an inch, 2 compressed, 4 twelve; for both selections.
void PclSetPitchMode(const EscapeValue& mode);
void PclSetFontShift(FontSlot slot);

// Before any use of the font or the HMI.
void PclRealizeCurrentFont();
// 1/7200 inch below the baseline, of the font last realised.
int32_t CurrentUnderlineDistance();

// The active selection must be made current again, because another font was.
void RequestFontReselection();
// Both must be realised again.
void ReselectBothFonts();
// After a change of orientation or print direction.
void TurnFontSelections();

// The active selection in the font engine's terms.
struct FontDescription {
  uint16_t font_id = 0;
  uint16_t symbol_set = 0;
  uint16_t width_dots = 0;  // 0 without a pitch
  uint16_t height_decipoints = 0;
  uint8_t quadrant = 0;  // clockwise
  uint8_t spacing = 0;
  uint8_t style = 0;
  int8_t stroke_weight = 0;
  uint16_t engine_typeface = 0;
};

// Also loads the font, without making it current.
FontDescription BuildFontRequestFromSelection();

void PclSetFontId(int32_t id);
void PclSetCharacterCode(int32_t code);
void PclSetSymbolSetIdCode(int32_t id);
void PclFontControl(int32_t operation);
// After a download or a deletion.
void PclFontIdChanged(const FontChange& change);

}  // namespace kvx
