// The kinds of font file, and what the converter can do with each.
#pragma once

#include <string_view>

#include "converter/font_slots.h"

namespace kvx {

VGXFileKind FileKindOf(std::string_view path);

// An operation returns whether it succeeded, and is null where the kind does not have it.
struct VGXConverterEntry {
  int32_t kind = VGX_KIND_UNKNOWN;
  // From this kind to QX1, by paths or for an open font.
  bool (*MakeQX1)(const char* source_path, const char* destination_path, int32_t options) = nullptr;
  bool (*Convert)(const VGXProperties& properties) = nullptr;
  // To this kind, from QX1 or from an open font.
  bool (*ConvertQX1)(int64_t a, int64_t b) = nullptr;
  bool (*ConvertTo)(const VGXProperties& properties) = nullptr;
  // Fills in a fresh block.
  bool (*Open)(const char* path, OwnedProperties& properties) = nullptr;
};

// A row without operations for a kind that the registry does not hold.
VGXConverterEntry FindConverter(int32_t kind);

}  // namespace kvx
