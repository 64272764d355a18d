/*
 * Tells the kind of a font file from its name and finds the operations for a kind. The registry
 * has a row for TrueType alone; other kinds get a row whose operations are null, so callers must
 * test an operation before calling it.
 */
#include "converter/registry.h"

#include "converter/truetype/operations.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr VGXConverterEntry kVGXConverterRegistry[] = {
    {.kind = VGX_KIND_TRUETYPE, .MakeQX1 = TrueTypeMakeQX1, .Convert = TrueTypeConvertFont, .Open = TrueTypeOpenFont},
};

}  // namespace

VGXFileKind FileKindOf(std::string_view path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return VGX_KIND_NO_EXTENSION;
  const std::string_view extension = path.substr(dot);
  if (EqualsIgnoreCase(extension, ".ttf")) return VGX_KIND_TRUETYPE;
  if (EqualsIgnoreCase(extension, ".sfs")) return VGX_KIND_SCALABLE_SOFT_FONT;
  if (EqualsIgnoreCase(extension, ".qx1")) return VGX_KIND_QX1;
  if (!EqualsIgnoreCase(extension, ".qx")) return VGX_KIND_UNKNOWN;
  // "F0012.QX" is numbered and "FONT.QX" is not; the test of dot keeps a bare ".qx" from reading
  // before the path.
  return dot > 0 && IsDigit(path[dot - 1]) ? VGX_KIND_NUMBERED_QX : VGX_KIND_UNNUMBERED_QX;
}

VGXConverterEntry FindConverter(int32_t kind) {
  for (const VGXConverterEntry& entry : kVGXConverterRegistry) {
    if (entry.kind == kind) return entry;
  }
  return {};
}

}  // namespace kvx
