// How drawing objects name a colour and raster images a palette, and the arithmetic of the colour cube.
#pragma once

#include <bit>
#include <cstdint>

namespace kvx {

// red | green << 8 | blue << 16.
using ColourKey = uint32_t;

inline constexpr ColourKey kBlack = 0;
inline constexpr ColourKey kWhite = 0xFFFFFF;

constexpr ColourKey MakeColourKey(uint32_t red, uint32_t green, uint32_t blue) { return red | green << 8 | blue << 16; }
constexpr uint8_t Red(ColourKey key) { return static_cast<uint8_t>(key); }
constexpr uint8_t Green(ColourKey key) { return static_cast<uint8_t>(key >> 8); }
constexpr uint8_t Blue(ColourKey key) { return static_cast<uint8_t>(key >> 16); }

// A slot among the page's image palettes, or kDirectColour with the bits per primary in its low bits.
using ImagePaletteId = int32_t;

// Stands for 0 white, 1 black.
inline constexpr ImagePaletteId kNoImagePalette = -1;
inline constexpr ImagePaletteId kDirectColour = 0x1000000;
// With kDirectColour: the primaries are cyan, magenta and yellow.
inline constexpr ImagePaletteId kSubtractive = 0x100;

constexpr bool IsDirectColour(ImagePaletteId id) { return id >= kDirectColour; }
constexpr int32_t DirectColourBits(ImagePaletteId id) { return id & 0xF; }
constexpr bool IsSubtractive(ImagePaletteId id) { return (id & kSubtractive) != 0; }

inline constexpr int32_t kPrimaries = 3;
inline constexpr int32_t kPrimaryBits = 8;

// The top `bits` of red, green and blue side by side, red lowest.
constexpr uint32_t CubeIndexOfKey(ColourKey key, int32_t bits) {
  const auto top = [bits](uint32_t primary) { return primary >> (kPrimaryBits - bits); };
  return top(Red(key)) | top(Green(key)) << bits | top(Blue(key)) << 2 * bits;
}

// Each primary is continued with copies of its lowest bit.
constexpr ColourKey KeyOfCubeIndex(uint32_t index, int32_t bits) {
  const auto widened = [bits](uint32_t field) {
    return (field << (kPrimaryBits - bits) & 0xFF) | (field & 1) * (0xFFu >> bits);
  };
  return MakeColourKey(widened(index), widened(index >> bits), widened(index >> 2 * bits));
}

// The bits per primary of the smallest cube that holds the colour exactly.
constexpr int32_t CubeBitsNeeded(ColourKey key) {
  const ColourKey unlike_lowest = key ^ (key & 0x010101) * 0xFF;
  const auto in_any_primary = static_cast<uint8_t>(unlike_lowest | unlike_lowest >> 8 | unlike_lowest >> 16);
  return kPrimaryBits + 1 - std::countr_zero(in_any_primary);
}

}  // namespace kvx
