// ROP3 codes: truth tables indexed by pattern * 4 + source * 2 + destination, in which 1 stands for white.
#pragma once

#include <cstdint>

namespace kvx {

// A ROP field is a code in its low byte with these flags; a clear flag means transparent.
inline constexpr uint32_t kRopCodeMask = 0xFF;
inline constexpr uint32_t kRopPatternOpaque = 0x400;
inline constexpr uint32_t kRopSourceOpaque = 0x800;

// Pattern OR source, both transparent.
inline constexpr uint32_t kDefaultRop = 252;

// The field's code, keeping the destination wherever a transparent source is white.
constexpr uint8_t RopWithSourceTransparency(uint32_t field) {
  return static_cast<uint8_t>(field & kRopSourceOpaque ? field : (field & 0x33) | 0x88);
}

// The same, also keeping it wherever a transparent pattern is white over a black source.
constexpr uint8_t EffectiveRop(uint32_t field) {
  const uint8_t code = RopWithSourceTransparency(field);
  return static_cast<uint8_t>(field & kRopPatternOpaque ? code : (code & 0xCF) | 0x20);
}

constexpr bool RopWhiteOnlyWhereDestinationWhite(uint32_t field) { return (field & 0x55) == 0; }
constexpr bool RopChangesWhereSourceWhite(uint32_t field) { return (field & 0xCC) != 0x88; }

}  // namespace kvx
