/*
 * Runs the font engine on a folder of fonts, with the device, symbol set, style, size and
 * transform chosen by dice. DrawFaces brackets the work: paths and device slot come before
 * FontEngineInit, and both slot and engine are released after the last face. DrawFace turns an
 * entry of the engine's own face list into a request, then uses that request for each character,
 * and CheckBitmap inspects the glyphs that are drawn.
 */
#include "drawing.h"

#include <algorithm>

#include "fontengine/device_slots.h"
#include "fontengine/escapement.h"
#include "fontengine/face_details.h"
#include "fontengine/font_engine.h"
#include "fontengine/glyphs.h"
#include "fontengine/metrics.h"
#include "fontengine/symbol_sets.h"
#include "page/units.h"
#include "runtime/files.h"
#include "runtime/settings.h"

namespace kvx::fuzz {
namespace {

constexpr size_t kMaxFaces = 2;
constexpr Size kBand = {400, 200};
// Read as 16.16 fixed point, 0xDDB4 is 0.866 and 0x8000 is 0.5: a turn by 30 degrees.
constexpr Matrix kOblique = {0xDDB4, -0x8000, 0x8000, 0xDDB4};
constexpr Matrix kStretched = {0x30000, 0, 0, -0x4000};
constexpr Matrix kFlat = {0, 0, 0, 0};

void CheckBitmap(const GlyphBitmap& bitmap, int32_t /*x*/, int32_t /*y*/, uint32_t /*colour*/) {
  // The slack lies past the end of the span, and must still be paper after drawing.
  const uint8_t* const slack = bitmap.bits().data() + bitmap.bits().size();
  Require(std::count(slack, slack + GlyphBitmap::kSlackBytes, GlyphBitmap::kPaper) == GlyphBitmap::kSlackBytes,
          "ink beyond a glyph's last row");
}

void DrawFace(size_t index, int device, Dice& dice) {
  const auto variant = static_cast<int>(dice.Below(kVariantCount));
  const auto* const transform = dice.OneIn(4) ? dice.Pick({&kOblique, &kStretched, &kFlat}) : nullptr;
  // A copy, so the new size does not reach the engine's list.
  FaceInfo query = GetFaceInfo()[index];
  query.size_decipoints = dice.OneIn(16) ? 32767 : dice.Pick({10, 100, 100, 100, 120, 720});
  GetFaceDetails(index, variant);

  const std::optional<FontRequest> request = FindFont(device, query);
  Require(request.has_value(), "a listed face cannot be asked for");
  GetFontMetrics(*request, variant, transform);
  for (uint16_t code = ' '; code <= 'z'; ++code) {
    GetCharEscapement(*request, code, variant);
    GetCharBox(*request, code, variant, transform);
    DrawGlyph(*request, code, variant, {CheckBitmap, kBand}, {kBand.width / 4, kBand.height / 2}, 1, transform);
  }
}

}  // namespace

bool DrawFaces(const test::ScratchDir& fonts, Dice& dice) {
  // Without built-in files, the faces found come from the folder alone.
  SetBuiltinFiles({});
  SetSettingsPaths(fonts.path(), fonts.path());
  const Resolution dpi = dice.Pick<Resolution>({{75, 75}, {300, 300}, {300, 300}, {600, 600}, {200, 100}});
  const int device = CreateDeviceSlot({dpi, {kInternalResolution, kInternalResolution}, dpi, dice.Pick({0, 1, 2, 3})});

  const bool any_face = FontEngineInit();
  SelectSymbolSet(dice.Pick<SymbolSetIndex>({1, 2}));
  for (size_t index = 0; index < std::min(GetFaceInfo().size(), kMaxFaces); ++index) DrawFace(index, device, dice);

  FreeDeviceSlot(device);
  FontEngineShutdown();
  return any_face;
}

}  // namespace kvx::fuzz
