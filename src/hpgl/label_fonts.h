// The standard and the alternate font of labels, and the character size that overrides theirs.
#pragma once

#include "fonts/font_selection.h"
#include "hpgl/parameters.h"

namespace kvx {

enum class HpglFontRole { kStandard, kAlternate };

void HpglResetLabelFonts();
// After P1 and P2 have been reset, which a relative size is measured by.
void HpglApplyCharacterSizes();
// When their loaded fonts may be gone or no longer suit the page.
void HpglReselectLabelFonts();

// Makes the selected label font the current font, turned to a total direction.
FontSelection HpglRealizeLabelFont(int32_t direction, bool outlined);

void HpglSelectFont(HpglFontRole role);
void HpglDefineFont(const HpglParameters& parameters, HpglFontRole role);
void HpglSelectFontId(const HpglParameters& parameters);
void HpglSetAbsoluteSize(const HpglParameters& parameters);
void HpglSetRelativeSize(const HpglParameters& parameters);

}  // namespace kvx
