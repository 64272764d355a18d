// The measures of a realised font and of its characters.
#pragma once

#include <cstdint>
#include <optional>

#include "fontengine/faces.h"

namespace kvx {

// Device pixels from the pen, on the device's axes, y growing upwards.
struct MetricBox {
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
  int32_t top = 0;

  bool operator==(const MetricBox&) const = default;
};

struct FontMetrics {
  FaceInfo face;  // with the size of the request
  bool is_bitmap_set = false;
  int32_t pitch_word = 0;

  // Metric units.
  int32_t parameter0 = 0;
  int32_t parameter1 = 0;
  int32_t parameter2 = 0;  // the underline distance
  int32_t parameter3 = 0;
  int32_t parameter4 = 0;
  int32_t space_escapement = 0;

  // Device pixels.
  int32_t overhang = 0;
  int32_t x_height = 0;
  int32_t cap_height = 0;
  int32_t ascent = 0;
  int32_t descent = 0;
  MetricBox font_box;
  // No ink lies further than this from the pen along either axis. Rounding lets ink pass the font box itself.
  int32_t ink_reach = 0;

  // Outline sets only.
  uint16_t slant = 0;
  uint8_t set_variant = 0;
  uint8_t bold_smear = 0;
  uint8_t hollow_pen = 0;
};

// Null when the font cannot be realised or measured. Valid until the next call of the engine; asking again is cheap.
const FontMetrics* GetFontMetrics(const FontRequest& request, int variant, const Matrix* transform = nullptr);

std::optional<MetricBox> GetCharBox(const FontRequest& request, uint16_t code, int variant,
                                    const Matrix* transform = nullptr);

}  // namespace kvx
