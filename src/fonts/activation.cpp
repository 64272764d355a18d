/*
 * Finds the loaded font for a selection, copies the font's measures into the selection and makes
 * it the current one. Realising loads the font, binds it, optionally writes its characteristics
 * back, and then activates it if asked. Activating a selection later repeats the realisation only
 * when its font is missing or stale. The current font and the assigned IDs live in one shared
 * record, which also decides which slots survive when unused fonts are released.
 */
#include "fonts/activation.h"

#include <algorithm>
#include <map>
#include <utility>

#include "fonts/download/converted_font.h"
#include "fonts/font_devices.h"
#include "fonts/loaded_fonts.h"
#include "fonts/typefaces.h"
#include "formats/qx1.h"
#include "job/allowance.h"
#include "page/records.h"
#include "page/units.h"

namespace kvx {
namespace {

constexpr int32_t kHundredthsPerDecipoint = 10;
constexpr int32_t kMinHeight = 10;  // decipoints
constexpr int32_t kTwoByteSymbolSet = 619;
constexpr int32_t kBoldWeight = 3;
constexpr int32_t kItalicStyle = 1;
constexpr int32_t kCondensedItalicStyle = 5;
constexpr uint64_t kWorkPerRealisation = 32;

struct ActiveFonts {
  FontHandle handle = kNoFont;
  int32_t kind = 0;
  // Holds handles, not fonts: ReleaseUnusedFonts has to mark these slots, or an ID would be left
  // pointing at a freed one.
  std::map<int32_t, FontHandle> assigned_ids;
};

ActiveFonts active;

// The font of an assigned ID, turned to the orientation in which it is needed now.
FontHandle LoadTurned(FontHandle handle, int32_t orientation) {
  const LoadedFont* font = GetLoadedFont(handle);
  if (!font || font->key.orientation == orientation) return handle;

  LoadedFontKey key = font->key;
  key.orientation = orientation;
  const FontHandle turned_handle = FindOrLoadFont(key, font->request.key.width_percent);
  // The turned font takes over the assigned font's underline distance and width, so that these do
  // not change with the orientation.
  if (LoadedFont* turned = GetLoadedFont(turned_handle)) {
    turned->underline_distance = font->underline_distance;
    turned->width = font->width;
  }
  return turned_handle;
}

FontHandle LoadFontFor(const FontSelection& selection) {
  // Quarter turns of text and page add up and wrap round: 3 and 2 give 5, which is orientation 1.
  const int32_t orientation = (FontOrientationOf(selection.direction) + CurrentPage().rotation) % 4;
  if (selection.select_by_id == SelectById::kYes) {
    // An ID without an assigned font is no failure; the search by criteria below still gets the
    // ID.
    const auto assigned = active.assigned_ids.find(selection.font_id);
    if (assigned != active.assigned_ids.end()) return LoadTurned(assigned->second, orientation);
  }
  return LoadFontFromCriteria(CriteriaFromSelection(selection), orientation);
}

int32_t KindOf(const LoadedFont& font) {
  const bool italic = font.style == kItalicStyle || font.style == kCondensedItalicStyle;
  return (font.weight >= kBoldWeight ? kVariantBold : 0) | (italic ? kVariantItalic : 0);
}

// A pitch that the job gave spaces a fixed-pitch font, whatever the font's own.
bool IsSpacedByPitch(const FontSelection& selection) {
  return selection.fixed_pitch && (selection.given & MaskOf(FontCharacteristic::kPitch)) != 0;
}

// Keeps the two forms of the same distance in step, so the HMI should be changed only through
// here.
void SetHmi(FontSelection& selection, int32_t hmi) {
  selection.hmi = hmi;
  selection.hmi_dots = ToInternalDots(hmi);
}

void Bind(FontSelection& selection, LoadedFont& font) {
  // A slot can be given to another font later; IsSelectionStale compares this serial to notice it.
  selection.load_serial = font.serial;
  selection.kind = KindOf(font);
  // Must precede IsSpacedByPitch, which reads it.
  selection.fixed_pitch = font.key.fixed_pitch;
  selection.underline_distance = font.underline_distance * kPclUnitsPerInternalDot;
  if (IsSpacedByPitch(selection)) {
    // Pitch is in hundredths of a character per inch, so 1000 gives a tenth of an inch. A pitch of
    // 0 gives 0 instead of a division by zero.
    SetHmi(selection, selection.pitch > 0 ? kPclUnitsPerInch * 100 / selection.pitch : 0);
  } else {
    SetHmi(selection, font.width * kPclUnitsPerInternalDot);
  }
  // Kept in the font as well, because MakeCurrent takes the HMI of a font without fixed pitch from
  // there.
  font.hmi_width = selection.hmi_dots;
  font.two_byte = selection.symbol_set == kTwoByteSymbolSet && font.key.win_font;
}

void WriteBack(FontSelection& selection, const LoadedFont& font) {
  // Runs after Bind, which has set `fixed_pitch`. A pitch from the job is kept; otherwise it
  // follows from the font's width, with 0 for a font without width.
  if (!IsSpacedByPitch(selection)) selection.pitch = font.width > 0 ? kWidthTimesPitch / font.width : 0;
  // The selection counts in hundredths of a point and the font in decipoints, so a font of 120
  // writes back 1200.
  selection.height = font.key.height * kHundredthsPerDecipoint;
  selection.spacing = font.key.fixed_pitch ? 0 : 1;
  selection.style = font.style;
  selection.stroke_weight = font.weight;
}

void MakeCurrent(FontSelection& selection) {
  // Stored even when there is no font, so that a failed selection replaces the previous font and
  // its text does not appear in that one.
  active.handle = selection.handle;
  active.kind = selection.kind;
  const LoadedFont* font = GetLoadedFont(selection.handle);
  if (!font) return;
  if (!selection.fixed_pitch) SetHmi(selection, font->hmi_width * kPclUnitsPerInternalDot);
  selection.underline_distance = font->underline_distance * kPclUnitsPerInternalDot;
  SelectLoadedFontSymbolSet(selection.handle);
}

}  // namespace

// Converts units and limits the height: 1234 hundredths of a point become 123 decipoints, and
// anything below 100 is raised to 10 decipoints, which is one point.
FontCriteria CriteriaFromSelection(const FontSelection& selection) {
  return {.font_id = selection.font_id,
          .symbol_set = static_cast<uint16_t>(selection.symbol_set),
          .width = WidthOfPitch(selection.pitch),
          .height = Saturate<int16_t>(std::max(selection.height / kHundredthsPerDecipoint, kMinHeight)),
          .spacing = static_cast<uint8_t>(selection.spacing),
          .style = static_cast<int8_t>(selection.style),
          .weight = static_cast<int8_t>(selection.stroke_weight),
          .typeface = static_cast<uint16_t>(MapTypefaceNumber(selection.typeface))};
}

void RealizeFontSelection(FontSelection& selection, bool write_back, bool activate) {
  // A refusal stops the job once this font is found.
  static_cast<void>(ChargeWork(kWorkPerRealisation));
  // Comes before LoadFontFor, which adds the page's rotation to the text direction.
  LatchPageOrientation();
  const FontHandle handle = LoadFontFor(selection);
  LoadedFont* font = GetLoadedFont(handle);
  selection.realised = font != nullptr;
  selection.handle = font ? handle : kNoFont;
  if (font) Bind(selection, *font);
  if (font && write_back) WriteBack(selection, *font);
  if (activate) MakeCurrent(selection);
}

void ActivateFont(FontSelection& selection) {
  // Does not activate, as MakeCurrent follows in either case.
  if (!selection.realised || IsSelectionStale(selection)) RealizeFontSelection(selection, false, false);
  MakeCurrent(selection);
}

bool IsSelectionStale(const FontSelection& selection) {
  // An unrealised selection has no font that could go stale, so ActivateFont tests for that case
  // separately.
  if (!selection.realised) return false;
  const LoadedFont* font = GetLoadedFont(selection.handle);
  return !font || font->serial != selection.load_serial || (font->IsDownloaded() && font->key.download->IsRetired());
}

FontHandle CurrentFontHandle() { return active.handle; }
int32_t CurrentFontKind() { return active.kind; }

void AssignFontId(int32_t font_id, FontHandle handle) {
  // Negative IDs are ignored, and assigning an ID again replaces its font.
  if (font_id >= 0) active.assigned_ids[font_id] = handle;
}

// Frees no slot itself; the font goes at the next ReleaseUnusedFonts unless something else keeps
// it.
void ReleaseFontId(int32_t font_id) { active.assigned_ids.erase(font_id); }

void ReleaseUnusedFonts(FontHandle primary, FontHandle secondary) {
  // Takes no memory, so that a job that ran out can still end.
  const auto keep = [&](FontHandle handle) {
    if (LoadedFont* font = GetLoadedFont(handle)) font->kept = true;
  };
  // First marks what is to stay, then frees the rest. A font reached in several ways is simply
  // marked again, and a handle without a font is passed over.
  for (const FontHandle handle : {primary, secondary, active.handle}) keep(handle);
  for (const auto& assigned : active.assigned_ids) keep(assigned.second);

  for (FontHandle handle = 0; handle < LoadedFontHandleEnd(); ++handle) {
    LoadedFont* font = GetLoadedFont(handle);
    // The exchange also clears the mark, so that the next release starts with none set.
    if (font && !std::exchange(font->kept, false)) FreeLoadedFont(handle);
  }
}

void FreeLoadedFonts() {
  // Has to come first: with the current font and the IDs forgotten, nothing is marked and every
  // slot is freed.
  active = {};
  ReleaseUnusedFonts(kNoFont, kNoFont);
}

}  // namespace kvx
