#include "converter/softfont/bitmap_conversion.h"

#include "converter/softfont/qx1_bitmap_writer.h"
#include "converter/softfont/sfp_file.h"
#include "runtime/files.h"

namespace kvx {
namespace {

ByteVector BuildQX1File(const SFPFile& font, const SfpConvertRequest& request) {
  const uint16_t first = font.FirstCode();
  const uint16_t count = font.CodeCount();
  QX1BitmapWriter writer(first, count, font.GetResolution());
  for (uint16_t code = first; code < first + count; ++code) writer.AddGlyph(code, font.GetGlyph(code));
  if (!font.GetGlyph(' ')) writer.AddSpaceGlyph(font.SpaceWidth());
  return writer.Finish(request.face_name, request.typeface);
}

}  // namespace

SfpConvertResult ConvertBitmapSoftFonts(std::span<const SfpConvertRequest> requests) {
  for (const SfpConvertRequest& request : requests) {
    SFPFile font;
    if (!font.Read(request.source)) return SfpConvertResult::kCannotOpenSource;
    if (!FileWriteAll(request.destination, BuildQX1File(font, request))) {
      return SfpConvertResult::kCannotWriteDestination;
    }
  }
  return SfpConvertResult::kOk;
}

}  // namespace kvx
