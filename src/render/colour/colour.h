// The job's colour state: palettes by ID, the palette stack, the foreground colour and monochrome mode.
#pragma once

#include <cstdint>
#include <optional>

#include "render/colour/colour_key.h"
#include "render/colour/palette.h"
#include "runtime/bytes.h"

namespace kvx {

// At job start; forgets all that an earlier job left. A host with too few bits for any colour cube gets black and
// white.
void ColourJobInit(bool colour_allowed, uint32_t max_output_bits, uint32_t min_cube_bits);
// At page start.
void ColourPageReset();
// At job end.
void FreeColourState();
// For a printer reset: palettes and foreground as at job start. What the page holds keeps its colours.
void ResetPalettes();

// The whole data block; a short or invalid one is ignored.
void ConfigureImageData(Bytes data);
void SetSimpleColour(int32_t code);
void SelectPalette(int32_t id);
void SetPaletteControlId(int32_t id);
void PaletteControl(uint32_t operation);
void CopyActivePaletteTo(int32_t id);
void PushPalette();
void PopPalette();
void SetMonochromeMode(bool on);

// `which` is 0 for red, 1 for green, 2 for blue.
void SetColourComponent(uint32_t which, int32_t value);
void AssignColourIndex(int32_t index);
void SetForegroundColour(int32_t index);

// The foreground, registered for this page.
ColourKey CurrentColourKey();

// Around HP-GL/2 mode, whose pens move the foreground. There is one saved state, kept here.
void SaveForegroundState();
void RestoreForegroundState();

const Palette& ActivePalette();
bool PaletteIsCmy();
// Whether each plane of an image turns one primary or ink on and off.
bool HasPlanePerInk();

// Registers the active palette for an image of this page; nothing when the page is too complex.
std::optional<ImagePaletteId> RegisterImagePalette();

}  // namespace kvx
