#include "fonts/loaded_fonts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "fontengine/escapement.h"
#include "fonts/catalogue/catalogue.h"
#include "fonts/catalogue/font_choice.h"
#include "fonts/download/converted_font.h"
#include "fonts/font_devices.h"
#include "job/allowance.h"
#include "page/units.h"
#include "runtime/errors.h"
#include "runtime/limits.h"
#include "runtime/reserve.h"

namespace kvx {
namespace {

constexpr int16_t kMinHeight = 10;
constexpr int32_t kDecipointsPerInch = 720;

// A handle indexes `slots`. Only the fonts that can still be chosen count against the limit: the retired faces of a
// download stay loaded beside them for the text already set in them, as often as the job redefines its characters.
struct LoadedFontTable {
  std::vector<std::unique_ptr<LoadedFont>> slots;
  std::vector<FontHandle> choosable;
  uint64_t loads = 0;
};

LoadedFontTable table;

std::optional<FontRequest> RequestFace(const FaceInfo* face, int32_t height, int32_t orientation) {
  FaceInfo query = face ? FaceInfo{.typeface = face->typeface, .name = face->name} : FaceInfo();
  query.size_decipoints = height;
  return FindFont(FontDevice(orientation), query);
}

bool LoadFontIntoSlot(std::unique_ptr<LoadedFont>& slot, const LoadedFontKey& key, int32_t width_scale) {
  const FaceInfo* face = key.face ? FindFaceById(*key.face) : nullptr;
  std::optional<FontRequest> request = RequestFace(face, key.height, key.orientation);
  if (!request) return false;
  SetFontRequestWidth(*request, width_scale);

  const SymbolSetKind kind = key.win_font ? SymbolSetKind::kWinFont : SymbolSetKind::kMaster;
  slot = std::make_unique<LoadedFont>(
      LoadedFont{.key = key,
                 .serial = ++table.loads,
                 .request = *request,
                 .symbol_set_index = FindSymbolSet(key.symbol_set, kind),
                 .height_dots = MulDivRoundSigned(key.height, kInternalResolution, kDecipointsPerInch)});
  return true;
}

bool IsRetired(const LoadedFont& font) { return font.IsDownloaded() && font.key.download->IsRetired(); }

// The text already set in a download that no longer converts is drawn as if it had never converted.
void SubstituteFace(LoadedFont& font) {
  const CAvailFont& substitute = *Catalogue().base.First();
  const auto request = RequestFace(FindFaceByName(substitute.name), substitute.size, font.key.orientation);
  if (request) font.request = *request;
}

void SelectSymbolSetOf(const LoadedFont& font) {
  if (font.symbol_set_index != 0) {
    SelectSymbolSet(font.symbol_set_index);
  } else {
    SelectDefaultSymbolSet();
  }
}

// Null for a handle that names no font.
const FontRequest* PrepareRequest(FontHandle handle) {
  const LoadedFont* font = GetLoadedFont(handle);
  if (!font) return nullptr;
  SelectSymbolSetOf(*font);
  return &font->request;
}

// The download of a font whose face does not have this character yet.
ConvertedFont* DownloadAwaiting(uint16_t code, FontHandle handle) {
  const LoadedFont* font = GetLoadedFont(handle);
  return font && font->IsDownloaded() && font->key.download->IsPending(code) ? font->key.download.get() : nullptr;
}

const FontRequest* PrepareRequestFor(uint16_t code, FontHandle handle) {
  if (ConvertedFont* download = DownloadAwaiting(code, handle)) download->BringUpToDate();
  return PrepareRequest(handle);
}

}  // namespace

LoadedFont* GetLoadedFont(FontHandle handle) {
  return handle >= 0 && handle < LoadedFontHandleEnd() ? table.slots[handle].get() : nullptr;
}

FontHandle LoadedFontHandleEnd() { return static_cast<FontHandle>(table.slots.size()); }

FontHandle FindLoadedFont(LoadedFontKey key) {
  key.height = std::max(key.height, kMinHeight);
  std::erase_if(table.choosable, [](FontHandle handle) { return IsRetired(*table.slots[handle]); });
  const auto matches = [&](FontHandle handle) { return table.slots[handle] && table.slots[handle]->key == key; };
  // Only a font turned for an assigned ID still asks for a retired face.
  if (key.download && key.download->IsRetired()) {
    for (FontHandle handle = 0; handle < LoadedFontHandleEnd(); ++handle) {
      if (matches(handle)) return handle;
    }
    return kNoFont;
  }
  const auto found = std::ranges::find_if(table.choosable, matches);
  return found == table.choosable.end() ? kNoFont : *found;
}

FontHandle FindOrLoadFont(LoadedFontKey key, int32_t width_scale) {
  key.height = std::max(key.height, kMinHeight);
  if (const FontHandle loaded = FindLoadedFont(key); loaded != kNoFont) return loaded;
  if (std::ssize(table.choosable) >= limits::kLoadedFonts || !ChargePageMemory(sizeof(LoadedFont))) return kNoFont;

  ReserveMore(table.choosable, 1);
  std::unique_ptr<LoadedFont> font;
  if (!LoadFontIntoSlot(font, key, width_scale)) {
    ReportError(ErrorCode::kUnableToLoadFont);
    return kNoFont;
  }
  const auto free = std::ranges::find_if(table.slots, [](const auto& slot) { return !slot; });
  const auto handle = static_cast<FontHandle>(free - table.slots.begin());
  if (free == table.slots.end()) table.slots.emplace_back();
  table.slots[handle] = std::move(font);
  if (!IsRetired(*table.slots[handle])) table.choosable.push_back(handle);
  return handle;
}

FontHandle LoadFontFromCriteria(const FontCriteria& request, int32_t orientation) {
  RealisedFont chosen = RealizeFont(request);
  const FontCriteria& criteria = chosen.criteria;
  const FontHandle handle = FindOrLoadFont({.face = chosen.face,
                                            .height = criteria.height,
                                            .symbol_set = criteria.symbol_set,
                                            .fixed_pitch = criteria.spacing == 0,
                                            .win_font = criteria.win_font,
                                            .font_id = criteria.font_id,
                                            .orientation = orientation,
                                            .download = std::move(chosen.download)},
                                           criteria.width_scale);
  if (LoadedFont* font = GetLoadedFont(handle)) {
    font->underline_distance = criteria.underline_distance;
    font->width = criteria.width;
    font->style = criteria.style;
    font->weight = criteria.weight;
  }
  return handle;
}

void FreeLoadedFont(FontHandle handle) {
  if (!GetLoadedFont(handle)) return;
  table.slots[handle].reset();
  std::erase(table.choosable, handle);
}

void ClearLoadedFonts() { table = {.loads = table.loads}; }

std::optional<TypefaceAndHeight> LoadedFontTypefaceAndHeight(FontHandle handle) {
  const LoadedFont* font = GetLoadedFont(handle);
  if (!font) return std::nullopt;
  const FaceInfo* face = font->key.face ? FindFaceById(*font->key.face) : nullptr;
  return TypefaceAndHeight{.typeface = face ? face->typeface : uint16_t{0}, .height_dots = font->height_dots};
}

void UpdateLoadedDownloads() {
  for (const auto& font : table.slots) {
    if (!font || !font->IsDownloaded() || !font->key.download->IsOnPage()) continue;
    if (!font->key.download->BringUpToDate()) SubstituteFace(*font);
  }
}

bool LoadedFontHasGlyph(uint16_t code, FontHandle handle, int variant) {
  const FontRequest* request = PrepareRequestFor(code, handle);
  return request && GlyphHasInk(*request, code, variant, ChargeWork);
}

int32_t LoadedFontEscapement(uint16_t code, FontHandle handle, int variant) {
  if (const ConvertedFont* download = DownloadAwaiting(code, handle); download && download->PendingWidth(code) != 0) {
    return GetEscapementOfWidth(GetLoadedFont(handle)->request, code, variant, download->PendingWidth(code));
  }
  const FontRequest* request = PrepareRequestFor(code, handle);
  return request ? GetCharEscapement(*request, code, variant).value_or(0) : 0;
}

const FontMetrics* LoadedFontMetrics(FontHandle handle, int variant) {
  const FontRequest* request = PrepareRequest(handle);
  return request ? GetFontMetrics(*request, variant) : nullptr;
}

std::optional<MetricBox> LoadedFontCharBox(uint16_t code, FontHandle handle, int variant) {
  const FontRequest* request = PrepareRequestFor(code, handle);
  return request ? GetCharBox(*request, code, variant) : std::nullopt;
}

bool LoadedFontDrawGlyph(uint16_t code, FontHandle handle, int variant, const GlyphTarget& target, Point pen,
                         uint32_t colour) {
  const FontRequest* request = PrepareRequest(handle);
  return request && DrawGlyph(*request, code, variant, target, pen, colour);
}

void SelectLoadedFontSymbolSet(FontHandle handle) { PrepareRequest(handle); }

bool SoftFontHasChar(uint16_t code, FontHandle handle) {
  const LoadedFont* font = GetLoadedFont(handle);
  return font && font->IsDownloaded() && font->key.download->Defines(code);
}

void NoteCharOnPage(uint16_t code, FontHandle handle) {
  const LoadedFont* font = GetLoadedFont(handle);
  if (font && font->IsDownloaded()) font->key.download->NoteOnPage(code);
}

}  // namespace kvx
