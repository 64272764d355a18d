#include "converter/soft_font_api.h"

#include "converter/callback.h"
#include "converter/softfont/truetype_rebuild.h"
#include "converter/truetype/conversion.h"
#include "runtime/files.h"

namespace kvx {
namespace {

// Until the converter object stamps the face with its own.
constexpr uint16_t kProvisionalTypeface = 3;

VGXBarProc soft_font_callback = nullptr;

}  // namespace

bool StartConverterApi(VGXBarProc callback) {
  soft_font_callback = callback;
  return true;
}

void StopConverterApi() { soft_font_callback = nullptr; }

bool ConvertTrueTypeSoftFont(const std::string& soft_font_path, const std::string& qx1_path) {
  const ScopedConverterCallback own_callback(soft_font_callback);
  const MemoryFile truetype(".ttf");
  const std::optional<RebuiltTrueType> rebuilt = BuildTrueTypeFromSoftFont(soft_font_path, truetype.name());
  if (!rebuilt) return false;

  // Unlike a host's font it need not have names: many are downloaded with a blank one.
  const std::optional<TrueTypeIdentity> font = IdentifyTrueTypeFont(truetype.name());
  if (!font) {
    PostNotice("\nAn Error occured.");
    return false;
  }
  return ConvertTrueTypeToQX1({.source_path = truetype.name(),
                               .destination_path = qx1_path,
                               .family_name = font->names.full,
                               .typeface = kProvisionalTypeface,
                               .size_record_width = rebuilt->width_value,
                               .kern_by_last_code = true});
}

}  // namespace kvx
