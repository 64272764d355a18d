// How far characters advance, in the metric units of the request's device.
#pragma once

#include <cstdint>
#include <optional>

#include "fontengine/faces.h"

namespace kvx {

struct FontInstance;

// 0 for a code outside the font; nothing when the font cannot be realised. The code passes through the current symbol
// set when the font is in master glyph order.
std::optional<int32_t> GetCharEscapement(const FontRequest& request, uint16_t code, int variant);

// What the escapement would be if the font's width table had this entry for the code; 0 for a code outside the font.
int32_t GetEscapementOfWidth(const FontRequest& request, uint16_t code, int variant, uint16_t width);

// Sets and returns the plain escapement of a character that was downloaded after its font was converted. `index`
// counts from the font's first code; nothing when it lies outside the font.
std::optional<int32_t> GetCharEscapementInto(const FontRequest& request, int32_t index, int32_t advance_quarter_dots,
                                             int32_t metric_dpi);

// For the engine itself: the code is taken as it is.
int32_t GetCharEscapementCached(FontInstance& instance, uint16_t code, int variant);

}  // namespace kvx
