#include "converter/truetype/operations.h"

#include "converter/callback.h"
#include "converter/truetype/conversion.h"

namespace kvx {
namespace {

constexpr uint8_t kItalicProperty = 2;

const char* OrEmpty(const char* text) { return text ? text : ""; }

// Tells the host why a damaged font cannot be read.
bool IsReadable(const TrueTypeIdentity& font) {
  if (font.failure.empty()) return true;
  PostNotice(font.failure.c_str());
  return false;
}

}  // namespace

bool TrueTypeOpenFont(const char* path, OwnedProperties& properties) {
  const std::optional<TrueTypeIdentity> font = IdentifyTrueTypeFont(path);
  if (!font || !IsReadable(*font) || !font->names.complete()) return false;
  properties->family_name = NewOwnedString(font->names.family);
  properties->style_name = NewOwnedString(font->names.style);
  properties->full_name = NewOwnedString(font->names.full);
  properties->source_path = NewOwnedString(path);
  properties->destination_path = NewOwnedString("");
  properties->file_kind = VGX_KIND_TRUETYPE;
  properties->italic = font->head.italic ? kItalicProperty : 0;
  properties->bold = font->head.bold;
  return true;
}

bool TrueTypeConvertFont(const VGXProperties& properties) {
  return ConvertTrueTypeToQX1({.source_path = OrEmpty(properties.source_path),
                               .destination_path = OrEmpty(properties.destination_path),
                               .family_name = OrEmpty(properties.family_name),
                               .typeface = properties.typeface,
                               .kern_by_last_code = properties.second_option != 0});
}

bool TrueTypeMakeQX1(const char* source_path, const char* destination_path, int32_t options) {
  // A file that is no font at all goes on, for the conversion to tell the host so.
  const std::optional<TrueTypeIdentity> font = IdentifyTrueTypeFont(source_path);
  if (font && (!IsReadable(*font) || !font->names.complete())) return false;
  const bool converted = ConvertTrueTypeToQX1({.source_path = source_path,
                                               .destination_path = destination_path,
                                               .family_name = font ? font->names.family : "",
                                               .typeface = static_cast<uint16_t>(options)});
  return converted && font;  // one that could not be read the first time has lost its name
}

}  // namespace kvx
