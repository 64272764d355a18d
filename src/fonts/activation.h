// Turns a font selection into a loaded font, and keeps the current font: the one in which text is set.
#pragma once

#include <cstdint>

#include "fonts/catalogue/font_criteria.h"
#include "fonts/font_selection.h"

namespace kvx {

// With `write_back` the selection takes over the characteristics of the font. A selection that cannot be loaded is left
// unrealised with kNoFont, and when it is activated its text draws nothing.
void RealizeFontSelection(FontSelection& selection, bool write_back, bool activate);
inline void SelectFontByCharacteristics(FontSelection& selection) { RealizeFontSelection(selection, false, true); }
inline void SelectFontById(FontSelection& selection, bool activate) { RealizeFontSelection(selection, true, activate); }

// Makes a realised selection current. One that is stale, or could not be loaded, is realised again.
void ActivateFont(FontSelection& selection);

// Whether the font of a realised selection has since been released, deleted or replaced.
bool IsSelectionStale(const FontSelection& selection);
// What the selection asks of font choice.
FontCriteria CriteriaFromSelection(const FontSelection& selection);

FontHandle CurrentFontHandle();
int32_t CurrentFontKind();

// Lets a font ID stand for a loaded font, which then stays loaded until the printer is reset.
void AssignFontId(int32_t font_id, FontHandle handle);
void ReleaseFontId(int32_t font_id);

// Frees every slot but these two, the current font's and those with an assigned ID.
void ReleaseUnusedFonts(FontHandle primary, FontHandle secondary);
// Frees every slot, and forgets the current font and the assigned IDs.
void FreeLoadedFonts();

}  // namespace kvx
