// Records which colours a page uses, so that its output palette can be packed when it is finished.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "render/colour/colour_key.h"

namespace kvx {

// What the host can take; it lasts for the job.
struct ColourOutput {
  bool colour_allowed = true;
  bool monochrome_mode = false;
  int32_t max_bits = kPrimaries * kPrimaryBits;
  int32_t min_cube_bits = 0;

  // Whether a page in colour leaves as one bit a pixel, dithered.
  bool dithered() const { return monochrome_mode || !colour_allowed; }
  // The most bits a page may be drawn in. A dithered page has all, so that the dither sees its colours as they were
  // sent, whatever the host's depth.
  int32_t page_bits() const { return dithered() ? kPrimaries * kPrimaryBits : max_bits; }
};

struct PageColourTable {
  std::vector<ColourKey> keys;  // in order of registration
  std::unordered_map<ColourKey, uint32_t> key_positions;
  std::vector<std::vector<ColourKey>> image_palettes;  // by slot; each has a power of two of entries
  int32_t direct_bits = 0;                             // the most per primary of any direct-colour image
  bool uses_colour = false;
  bool full_cube = false;  // some image is mixed with what lies under it, which only cube indices allow
};

const ColourOutput& GetColourOutput();
void SetColourOutput(const ColourOutput& output);

const PageColourTable& PageColours();
void ClearPageColours();
bool PageUsesColour();

// Gives the key back.
ColourKey RegisterRgbColour(ColourKey key);
ImagePaletteId RegisterDirectColour(int32_t bits_per_primary, bool subtractive);
// Shares the slot of an earlier palette that begins with these entries; nothing when the page is too complex.
std::optional<ImagePaletteId> RegisterIndexedColours(std::span<const ColourKey> entries);

// The brush of the image whose palette is registered next.
void SetRasterBrushId(int32_t brush);

// On a page without colour, anything but white becomes the grey of that much ink.
ColourKey ShadeColourKey(ColourKey key, int32_t percent);

}  // namespace kvx
