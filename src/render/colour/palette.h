// A PCL palette, and the ones that a job can ask for by a code or a header.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "render/colour/colour_key.h"
#include "runtime/bytes.h"

namespace kvx {

enum class ColourSpace : uint8_t { kDeviceRgb, kDeviceCmy, kStandardRgb };
enum class PixelEncoding : uint8_t { kIndexedByPlane, kIndexedByPixel, kDirectByPlane, kDirectByPixel };

struct Palette {
  static constexpr int32_t kMaxBits = 8;

  ColourSpace space = ColourSpace::kDeviceRgb;
  PixelEncoding encoding = PixelEncoding::kIndexedByPlane;
  int32_t bits = 1;  // per index
  // A job may set and use any of them, but images reach only the first 2^bits.
  std::array<ColourKey, 1 << kMaxBits> entries{};

  std::span<const ColourKey> image_entries() const { return std::span(entries).first(size_t{1} << bits); }
};

// For the codes 1, 3, -3, 4 and -4.
std::optional<Palette> SimplePalette(int32_t code);

// From a configure-image-data block.
std::optional<Palette> ConfiguredPalette(Bytes data);

}  // namespace kvx
