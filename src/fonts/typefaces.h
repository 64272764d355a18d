// What is known about PCL typeface numbers.
#pragma once

#include <cstdint>
#include <optional>

#include "fonts/catalogue/avail_font_list.h"

namespace kvx {

// Whether the list's first font of that typeface is proportional; none when the list has no such font.
std::optional<bool> FindTypefaceSpacing(const CAvailFontList& list, uint16_t typeface);
// As the first resident font of that typeface is; true when there is none.
bool IsTypefaceProportional(int32_t typeface);

// From PCL typeface numbers to those of the engine's faces, and back. A number that the cross-reference lacks stays.
int32_t MapTypefaceNumber(int32_t typeface);
int32_t MapEngineTypefaceNumber(int32_t typeface);

// Fills the cross-reference from "quillex.sfx". A missing or foreign file leaves it as it is.
void LoadTypefaceXref();
void FreeTypefaceXref();

}  // namespace kvx
