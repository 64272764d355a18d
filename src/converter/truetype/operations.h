// The operations of the converter registry's TrueType row.
#pragma once

#include "converter/font_slots.h"

namespace kvx {

bool TrueTypeOpenFont(const char* path, OwnedProperties& properties);
bool TrueTypeConvertFont(const VGXProperties& properties);
bool TrueTypeMakeQX1(const char* source_path, const char* destination_path, int32_t options);

}  // namespace kvx
