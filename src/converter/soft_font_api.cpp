#include "converter/soft_font_api.h"

#include <cstdio>

#include "converter/callback.h"
#include "converter/softfont/truetype_rebuild.h"
#include "converter/truetype/conversion.h"
#include "runtime/files.h"
#include "runtime/text.h"

namespace kvx {
namespace {

// Until the converter object stamps the face with its own.
constexpr uint16_t kProvisionalTypeface = 3;

VGXBarProc soft_font_callback = nullptr;

// An unused name for a TrueType file, which is deleted with this.
class TemporaryTrueTypeFile {
 public:
  TemporaryTrueTypeFile() {
    int number = 0;
    do {
      name_ = Format("t%07d.ttf", number++);
    } while (FileAccess(name_));
    path_ = MakeWorkPath(name_);
  }
  // By its ready-made path, which needs no memory.
  ~TemporaryTrueTypeFile() { std::remove(path_.c_str()); }
  TemporaryTrueTypeFile(const TemporaryTrueTypeFile&) = delete;
  TemporaryTrueTypeFile& operator=(const TemporaryTrueTypeFile&) = delete;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::string path_;
};

}  // namespace

bool StartConverterApi(VGXBarProc callback) {
  soft_font_callback = callback;
  return true;
}

void StopConverterApi() { soft_font_callback = nullptr; }

bool ConvertTrueTypeSoftFont(const std::string& soft_font_path, const std::string& qx1_path) {
  const ScopedConverterCallback own_callback(soft_font_callback);
  const TemporaryTrueTypeFile truetype;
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
