// Packs a page's colours, image palettes and a colour cube into one palette of as few bits as will do.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "render/colour/page_colours.h"

namespace kvx {

// The indices in use are the topmost, and of those the cube has the highest.
struct PaletteLayout {
  int32_t bits = 1;
  int32_t cube_bits = 0;  // per primary; 0 without a cube
  uint32_t first_used = 0;
  bool ends_in_white = false;
  // In the order of the table. What has no place of its own takes the cube's colour or, without one, the nearest.
  std::vector<std::optional<uint32_t>> key_indices;
  std::vector<std::optional<uint32_t>> palette_bases;

  uint32_t size() const { return uint32_t{1} << bits; }
  uint32_t cube_base() const { return size() - (cube_bits > 0 ? uint32_t{1} << kPrimaries * cube_bits : 0); }
};

// With `cube_only`, nothing gets a place outside the cube.
PaletteLayout PackPagePalette(const PageColourTable& table, const ColourOutput& output, bool cube_only);

}  // namespace kvx
