/*
 * Runs the conversion of a downloaded font through one of two converters, which differ in how they
 * start up and write the file. Convert takes a face name and typeface number from the font index,
 * has the converter write the destination, and records a new pair only after success. Both
 * converters share the index, which is scanned when first needed and dropped by Close or
 * ForgetFontIndex.
 */
#include "converter/softfont/font_converter.h"

#include "converter/soft_font_api.h"
#include "converter/softfont/bitmap_conversion.h"
#include "converter/softfont/font_index.h"
#include "fontengine/face_list.h"
#include "runtime/files.h"

namespace kvx {
namespace {

class PSfpConverter final : public PFontConverter {
  bool Bind() override { return true; }

  bool WriteFont(std::string_view source, std::string_view destination, std::string_view name,
                 uint16_t typeface) override {
    const SfpConvertRequest requests[] = {{source, destination, name, typeface}};
    return ConvertBitmapSoftFonts(requests) == SfpConvertResult::kOk;
  }
};

class PSftConverter final : public PFontConverter {
  static int64_t AlwaysContinue(int32_t, int64_t, int64_t) { return 1; }

  bool Bind() override { return StartConverterApi(AlwaysContinue); }

  bool WriteFont(std::string_view source, std::string_view destination, std::string_view name,
                 uint16_t typeface) override {
    // The TrueType conversion is not given the name and number, so they are put into the finished
    // file; if that fails, Convert deletes the file.
    return ConvertTrueTypeSoftFont(std::string(source), std::string(destination)) &&
           SetFontFileFaceName(destination, name, typeface);
  }
};

struct Converters {
  PSfpConverter bitmap;
  PSftConverter truetype;
  // Only a record of what the work directory holds, so it can be dropped at any time.
  std::optional<QX1FontIndex> index;
} state;

QX1FontIndex& FontIndex() {
  if (!state.index) state.index = QX1FontIndex::Scan();
  return *state.index;
}

}  // namespace

// A failed Bind is remembered too: it is not tried again until Close or a direct call of Open.
bool PFontConverter::IsUsable() { return open_ ? bound_ : Open(); }

bool PFontConverter::Open() {
  bound_ = Bind();
  open_ = true;
  return bound_;
}

void PFontConverter::Close() {
  open_ = false;
  ForgetFontIndex();
}

std::optional<std::string> PFontConverter::Convert(std::string_view source, std::string_view destination,
                                                   std::string_view name, bool is_new) {
  // The reference points into the shared state, so nothing before the Add below may forget the
  // index.
  QX1FontIndex& index = FontIndex();
  std::string face_name = is_new ? index.MakeUniqueName(name) : std::string(name);
  const uint16_t typeface = is_new ? index.NextFreeId() : index.FindIdByName(name).value_or(0);
  // Some file systems write a file that was truncated straight to the disk, and a font may be converted for every page.
  if (!is_new) FileUnlink(destination);
  if (!IsUsable() || !WriteFont(source, destination, face_name, typeface)) {
    FileUnlink(destination);
    return std::nullopt;
  }
  if (is_new) index.Add(typeface, face_name);
  return face_name;
}

PFontConverter& BitmapFontConverter() { return state.bitmap; }
PFontConverter& TrueTypeFontConverter() { return state.truetype; }

void RemoveFromFontIndex(std::string_view name) {
  // Without an index there is nothing to remove; the next scan lists the files that exist by then.
  if (state.index) state.index->RemoveByName(name);
}

void ForgetFontIndex() { state.index.reset(); }

}  // namespace kvx
