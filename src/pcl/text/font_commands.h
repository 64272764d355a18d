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
void PclSetPitchMode(int32_t mode);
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

void PclSetFontId(int32_t id);
void PclSetCharacterCode(int32_t code);
void PclSetSymbolSetIdCode(int32_t id);
void PclFontControl(int32_t operation);
// After a download or a deletion.
void PclFontIdChanged(const FontChange& change);

}  // namespace kvx
