#include "converter/softfont/bitmap_conversion.h"

#include <array>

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
  // A space that is downloaded without dots is measured like one that is not downloaded at all.
  if (const FBMGlyphInfo* space = font.GetGlyph(' '); !space || space->rows.empty()) {
    writer.AddSpaceGlyph(font.SpaceWidth());
  }
  return writer.Finish(request.face_name, request.typeface);
}

SfpConvertResult ConvertRequest(const SfpConvertRequest& request) {
  SFPFile font;
  if (!font.Read(request.source)) return SfpConvertResult::kCannotOpenSource;
  if (!FileWriteAll(request.destination, BuildQX1File(font, request))) return SfpConvertResult::kCannotWriteDestination;
  return SfpConvertResult::kOk;
}

constexpr std::array<std::string_view, 5> kResultTexts = {
    "No error.", "Can't open source file.", "Can't open dest. file.", "Bad block size.", "Exception caught.",
};

}  // namespace

// Running out of memory is not caught here: it stops the job, rather than print the page in another font.
SfpConvertResult ConvertBitmapSoftFonts(std::span<const SfpConvertRequest> requests) {
  for (const SfpConvertRequest& request : requests) {
    if (const SfpConvertResult result = ConvertRequest(request); result != SfpConvertResult::kOk) return result;
  }
  return SfpConvertResult::kOk;
}

std::string_view SfpConvertResultText(uint16_t code) { return code < kResultTexts.size() ? kResultTexts[code] : ""; }

}  // namespace kvx
