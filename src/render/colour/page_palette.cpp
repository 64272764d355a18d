/*
 * Converts between a page's colours and the plane indices it is drawn in, once registration has
 * finished. BuildPagePalette has the colours packed into a layout, tabulates those below the cube,
 * then resolves registered keys and image palettes to indices for drawing to look up;
 * OutputIndexToColourKey and OutputRowToBgr go the other way. A page without colour skips the
 * packing and uses 0 for paper and 1 for ink. The lookups share one state, which FreePagePalette
 * resets.
 */
#include "render/colour/page_palette.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "render/blit/bit_rows.h"
#include "render/colour/page_colours.h"
#include "render/colour/palette_packing.h"
#include "render/patterns/brushes.h"

namespace kvx {
namespace {

// A page without colour is one plane, whose indices are these.
constexpr std::array<ColourKey, 2> kPaperAndInk = {kWhite, kBlack};
constexpr std::array<uint32_t, 2> kPaperAndInkIndices = {0, 1};

struct PagePalette {
  bool colour = false;
  PaletteLayout layout;
  uint32_t background = 0;
  std::vector<ColourKey> colours;  // from the first used index up to the cube
  std::vector<uint32_t> key_indices;
  std::vector<std::vector<uint32_t>> image_indices;
};

PagePalette state;

uint32_t InkIndex(ColourKey key) { return key == kWhite ? 0 : 1; }

bool IsOutputOneBit() { return GetColourOutput().dithered(); }

// Indices run from first_used through the tabulated colours to the cube, whose colours are
// computed. The dither tabulates 256 indices whatever the palette's size, so those outside it must
// give a colour too.
ColourKey OutputIndexToRgb(uint32_t index) {
  const PaletteLayout& layout = state.layout;
  if (index < layout.first_used || index >= layout.size()) return kBlack;
  if (index < layout.cube_base()) return state.colours[index - layout.first_used];
  return KeyOfCubeIndex(index - layout.cube_base(), layout.cube_bits);
}

uint32_t NearestOutputIndex(ColourKey target) {
  const auto nearest =
      std::ranges::min_element(state.colours, {}, [target](ColourKey key) { return ColourDistance(key, target); });
  return state.layout.first_used + static_cast<uint32_t>(nearest - state.colours.begin());
}

// For a colour that has no place of its own.
uint32_t ApproximateIndex(ColourKey key) {
  if (!state.colour) return InkIndex(key);
  const PaletteLayout& layout = state.layout;
  // The cube truncates and does not round: with 2 bits, a red of 0xBF gives field 2, which reads
  // back as 0x80.
  return layout.cube_bits > 0 ? layout.cube_base() + CubeIndexOfKey(key, layout.cube_bits) : NearestOutputIndex(key);
}

void TabulateColours(const PageColourTable& table) {
  const PaletteLayout& layout = state.layout;
  // Positions that nothing claims stay black. A palette with a base is copied whole, so it must
  // end below the cube.
  state.colours.assign(layout.cube_base() - layout.first_used, kBlack);
  for (size_t i = 0; i < table.keys.size(); ++i) {
    const std::optional<uint32_t> index = layout.key_indices[i];
    if (index && *index < layout.cube_base()) state.colours[*index - layout.first_used] = table.keys[i];
  }
  for (size_t slot = 0; slot < table.image_palettes.size(); ++slot) {
    if (const std::optional<uint32_t> base = layout.palette_bases[slot]) {
      std::ranges::copy(table.image_palettes[slot], &state.colours[*base - layout.first_used]);
    }
  }
}

void PackColours(const PageColourTable& table) {
  state.colour = true;
  state.layout = PackPagePalette(table, GetColourOutput(), table.full_cube || AnyUsedBrushInvertsColour());
  // Must come before NearestOutputIndex, which searches the colours tabulated here.
  TabulateColours(table);
  state.background = state.layout.ends_in_white ? state.layout.size() - 1 : NearestOutputIndex(kWhite);
  for (size_t i = 0; i < table.keys.size(); ++i) {
    const std::optional<uint32_t> index = state.layout.key_indices[i];
    state.key_indices.push_back(index ? *index : ApproximateIndex(table.keys[i]));
  }
}

void TabulateImageIndices(const PageColourTable& table) {
  // Gives each slot a base, empty if new, even when no layout was packed; on a page without colour
  // the entries then become paper or ink through ApproximateIndex.
  state.layout.palette_bases.resize(table.image_palettes.size());
  for (size_t slot = 0; slot < table.image_palettes.size(); ++slot) {
    const std::vector<ColourKey>& keys = table.image_palettes[slot];
    const std::optional<uint32_t> base = state.layout.palette_bases[slot];
    std::vector<uint32_t>& indices = state.image_indices.emplace_back(keys.size());
    for (uint32_t entry = 0; entry < keys.size(); ++entry) {
      indices[entry] = base ? *base + entry : ApproximateIndex(keys[entry]);
    }
  }
}

// The planes of a pure cube are the bits of its colours, the lowest serving for those that it lacks.
void CubeRowToBgr(const PlanarRow& row, size_t width, uint8_t* bgr) {
  const int32_t bits = state.layout.cube_bits;
  std::array<const uint8_t*, kMaxPlanes> planes;
  for (int32_t p = 0; p < kMaxPlanes; ++p) {
    // Output planes 0 to 7 are blue's. With 4 bits, planes 7, 6 and 5 take blue's bits 3, 2 and 1,
    // and planes 4 to 0 all take bit 0, which matches KeyOfCubeIndex.
    const int32_t primary = kPrimaries - 1 - p / kPrimaryBits;
    planes[static_cast<size_t>(p)] = row.plane(primary * bits + std::max(p % kPrimaryBits + bits - kPrimaryBits, 0));
  }
  PlanesToPixels(planes, width, bgr);
}

// The indices are packed at the start of the row and widened from its end, so none is overwritten before it is read.
void IndexedRowToBgr(const PlanarRow& row, size_t width, uint8_t* bgr) {
  PlanesToPixels(row, width, bgr);
  const size_t index_bytes = BytesOfBits(static_cast<size_t>(row.planes));
  // With one-byte indices, pixel 2 is read from byte 2 and written to bytes 6 to 8, whose own
  // indices have been used by then.
  for (size_t x = width; x-- > 0;) {
    uint32_t index = 0;
    for (size_t i = 0; i < index_bytes; ++i) index |= uint32_t{bgr[x * index_bytes + i]} << 8 * i;
    const ColourKey key = OutputIndexToColourKey(index);
    bgr[x * kPrimaries] = Blue(key);
    bgr[x * kPrimaries + 1] = Green(key);
    bgr[x * kPrimaries + 2] = Red(key);
  }
}

}  // namespace

void BuildPagePalette() {
  // The tables are filled by appending, so they must start empty.
  FreePagePalette();
  if (PageUsesColour()) PackColours(PageColours());
  TabulateImageIndices(PageColours());
}

void FreePagePalette() { state = {}; }

uint32_t ColourKeyToIndex(ColourKey key) {
  if (!state.colour) return InkIndex(key);
  const auto& positions = PageColours().key_positions;
  const auto found = positions.find(key);
  // On a colour page, a key never registered, or registered after the build, gives 0.
  return found != positions.end() && found->second < state.key_indices.size() ? state.key_indices[found->second] : 0;
}

int32_t PagePlaneCount() { return state.layout.bits; }
uint32_t PageBackgroundIndex() { return state.background; }
int32_t PageCubeBits() { return state.layout.cube_bits; }
bool IsPureCube() { return state.layout.cube_bits * kPrimaries == state.layout.bits; }

ColourKey OutputIndexToColourKey(uint32_t index) {
  return state.colour ? OutputIndexToRgb(index) : kPaperAndInk[index != 0];
}

void OutputRowToBgr(const PlanarRow& row, size_t width, uint8_t* bgr) {
  (IsPureCube() ? CubeRowToBgr : IndexedRowToBgr)(row, width, bgr);
}

bool PageNeedsDither() { return state.colour && IsOutputOneBit(); }
// PagePlaneCount tells how the page is drawn, this how it leaves after any dither.
int32_t OutputPlaneCount() { return IsOutputOneBit() ? 1 : PagePlaneCount(); }
uint32_t OutputBackgroundIndex() { return IsOutputOneBit() ? 0 : PageBackgroundIndex(); }

ColourKey OutputIndexToPaletteRgb(uint32_t index) {
  return IsOutputOneBit() ? kPaperAndInk[index != 0] : OutputIndexToColourKey(index);
}

ImageColours GetImageColours(ImagePaletteId palette) {
  if (palette == kNoImagePalette) return {kPaperAndInk, kPaperAndInkIndices};
  // An id with kDirectColour is no slot and must not come here. The indices exist only after
  // BuildPagePalette.
  const auto slot = static_cast<size_t>(palette);
  return {PageColours().image_palettes[slot], state.image_indices[slot]};
}

std::optional<uint32_t> ImagePaletteWhiteIndex(std::span<const ColourKey> keys) {
  constexpr ColourKey kNearlyWhite = MakeColourKey(0xFC, 0xFC, 0xFC);
  const auto whiteness = [](ColourKey key) {
    // Only a key with each primary at 0xFC or more passes, so its score is at least 756 and 0 is
    // free to mean none.
    return (key & kNearlyWhite) == kNearlyWhite ? Red(key) + Green(key) + Blue(key) : 0;
  };
  const auto whitest = std::ranges::max_element(keys, {}, whiteness);
  if (whitest == keys.end() || whiteness(*whitest) == 0) return std::nullopt;
  return static_cast<uint32_t>(whitest - keys.begin());
}

// The primaries go from the target's weakest to its strongest and weigh 8, 4 and 2, since each
// round doubles the sum so far; an excess counts twice as much as a lack. Target (200, 100, 50)
// and candidate (190, 100, 60) give 20 * 8 + 0 * 4 + 10 * 2 = 180. Swapping the arguments can
// change the result.
int32_t ColourDistance(ColourKey candidate, ColourKey target) {
  std::array<ColourKey, kPrimaries> shifts = {16, 8, 0};
  const auto primary = [](ColourKey key, ColourKey shift) { return static_cast<int32_t>(key >> shift & 0xFF); };
  // On a tie the greater shift sorts first, so for a grey target blue weighs most and red least.
  std::ranges::sort(shifts, {}, [&](ColourKey shift) { return std::pair(primary(target, shift), ~shift); });

  int32_t distance = 0;
  for (const ColourKey shift : shifts) {
    const int32_t lack = primary(target, shift) - primary(candidate, shift);
    distance = 2 * (distance + (lack >= 0 ? lack : -2 * lack));
  }
  return distance;
}

}  // namespace kvx
