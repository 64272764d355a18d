// Measures and places one line of an HP-GL/2 label in the current font. Lengths are internal dots.
#pragma once

#include <cstdint>
#include <string_view>

#include "render/objects/clip_table.h"
#include "runtime/geometry.h"

namespace kvx {

// Of the realised label font.
struct LabelSpacing {
  int32_t hmi = 0;
  bool fixed_pitch = false;
};

struct LabelExtent {
  int32_t width = 0;
  int32_t height = 0;
  int32_t cap_height = 0;
};

struct Label {
  std::string_view text;
  Point origin;
  int32_t angle = 0;  // degrees beyond the direction
};

LabelExtent MeasureLabelText(std::string_view text, LabelSpacing spacing);

// `direction_offset` is added to the page's total direction.
void DrawLabelText(const Label& label, LabelSpacing spacing, int32_t direction_offset, ClipId clip);

}  // namespace kvx
