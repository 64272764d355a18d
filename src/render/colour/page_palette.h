// The finished page's output palette: translates between colours and the indices that the band's planes hold.
// Every query takes constant time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "render/blit/transpose.h"
#include "render/colour/colour_key.h"

namespace kvx {

// At page finish, before rendering.
void BuildPagePalette();
void FreePagePalette();

// The value to draw with. On a page without colour it is 0 (paper) for white and 1 (ink) for all else.
uint32_t ColourKeyToIndex(ColourKey key);

// The band as it is drawn.
int32_t PagePlaneCount();
uint32_t PageBackgroundIndex();
// Bits per primary of the colour cube at the top of the palette; 0 without one.
int32_t PageCubeBits();
bool IsPureCube();
ColourKey OutputIndexToColourKey(uint32_t index);
// Blue, green and red of `width` pixels of a band row, at the speed of a transpose for a pure cube.
void OutputRowToBgr(const PlanarRow& row, size_t width, uint8_t* bgr);

// The band as it is delivered.
bool PageNeedsDither();
int32_t OutputPlaneCount();
uint32_t OutputBackgroundIndex();
// An entry of the host's palette.
ColourKey OutputIndexToPaletteRgb(uint32_t index);

// An indexed image's palette as this page draws it.
struct ImageColours {
  std::span<const ColourKey> keys;
  std::span<const uint32_t> output_indices;
};

// Not for direct colour.
ImageColours GetImageColours(ImagePaletteId palette);

// The first entry that is white, or else the lightest that is nearly so.
std::optional<uint32_t> ImagePaletteWhiteIndex(std::span<const ColourKey> keys);

// Too light counts double, and the target's weakest primary counts most.
int32_t ColourDistance(ColourKey candidate, ColourKey target);

}  // namespace kvx
