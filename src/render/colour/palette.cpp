/*
 * Builds the palettes that a job starts from, chosen by a signed code in a table or by the bytes
 * of a header block. Both ways fill the entries through a function from index to colour, and what
 * lies beyond the filled ones keeps its default. An unknown code or a refused header gives no
 * palette.
 */
#include "render/colour/palette.h"

#include <bit>

#include "runtime/byte_reader.h"

namespace kvx {
namespace {

constexpr uint32_t kCubeCorners = 8;

constexpr ColourKey RgbCorner(uint32_t index) { return KeyOfCubeIndex(index, 1); }
// The complement sets the higher bits too, so this relies on KeyOfCubeIndex reading the low three
// bits alone.
constexpr ColourKey CmyCorner(uint32_t index) { return RgbCorner(~index); }
constexpr ColourKey WhiteThenBlack(uint32_t index) { return index == 0 ? kWhite : kBlack; }

// The three inks, over white or, without the first bit, over light grey.
constexpr ColourKey CmyOverGrey(uint32_t index) {
  constexpr ColourKey kLightGrey = MakeColourKey(192, 192, 192);
  // The AND brings a full primary down to 192 and leaves an absent one at 0: index 0 is light
  // grey, index 1 white.
  return CmyCorner(index >> 1) & (index & 1 ? kWhite : kLightGrey);
}

struct SimpleColour {
  int32_t code;
  ColourSpace space;
  int32_t bits;
  ColourKey (*entry)(uint32_t index);
};

constexpr SimpleColour kSimpleColours[] = {
    {1, ColourSpace::kStandardRgb, 1, WhiteThenBlack},  //
    {3, ColourSpace::kStandardRgb, 3, RgbCorner},       //
    {-3, ColourSpace::kDeviceCmy, 3, CmyCorner},        //
    {4, ColourSpace::kStandardRgb, 4, RgbCorner},       //
    {-4, ColourSpace::kDeviceCmy, 4, CmyOverGrey},
};

void SetEntries(Palette& palette, uint32_t count, ColourKey (*entry)(uint32_t)) {
  for (uint32_t i = 0; i < count; ++i) palette.entries[i] = entry(i);
}

}  // namespace

std::optional<Palette> SimplePalette(int32_t code) {
  for (const SimpleColour& simple : kSimpleColours) {
    if (simple.code != code) continue;
    Palette palette{.space = simple.space, .bits = simple.bits};
    SetEntries(palette, 1u << simple.bits, simple.entry);
    return palette;
  }
  return std::nullopt;
}

std::optional<Palette> ConfiguredPalette(Bytes data) {
  ByteReader header(data);
  const auto space = static_cast<ColourSpace>(header.U8());
  const auto encoding = static_cast<PixelEncoding>(header.U8());
  uint8_t bits = header.U8();
  // Drivers send 0 with direct colour, whose pixels are no indices; it stands for 8, as if the header were complete.
  if (bits == 0 && encoding >= PixelEncoding::kDirectByPlane) bits = Palette::kMaxBits;
  header.Skip(kPrimaries);  // bits per primary
  // Tested after the last read, so that a header cut short at any point is refused.
  if (!header.ok() || space > ColourSpace::kStandardRgb || encoding > PixelEncoding::kDirectByPixel)
    return std::nullopt;
  if (bits < 1 || bits > Palette::kMaxBits) return std::nullopt;
  // Packed pixels must divide a byte evenly: 3 bits pass by plane but not by pixel.
  if (encoding == PixelEncoding::kIndexedByPixel && !std::has_single_bit(bits)) return std::nullopt;

  Palette palette{space, encoding, bits};
  SetEntries(palette, kCubeCorners, bits == 1 ? WhiteThenBlack : RgbCorner);
  return palette;
}

}  // namespace kvx
