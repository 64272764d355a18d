// The fonts in use, realised in the engine: text is measured and drawn with the handle of one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "fontengine/faces.h"
#include "fontengine/glyphs.h"
#include "fontengine/metrics.h"
#include "fontengine/symbol_sets.h"
#include "fonts/catalogue/font_criteria.h"
#include "fonts/font_selection.h"

namespace kvx {

class ConvertedFont;

struct LoadedFontKey {
  // Not the typeface number, which installed faces may share. Without one the engine picks a face.
  std::optional<FaceId> face;
  int16_t height = 0;  // decipoints
  uint16_t symbol_set = 0;
  bool fixed_pitch = false;
  bool win_font = false;
  int32_t font_id = kNoFontId;
  int32_t orientation = 0;                  // of the engine device
  std::shared_ptr<ConvertedFont> download;  // null for a resident font

  bool operator==(const LoadedFontKey&) const = default;
};

struct LoadedFont {
  bool IsDownloaded() const { return key.download != nullptr; }

  LoadedFontKey key;
  uint64_t serial = 0;  // never the same for two fonts
  FontRequest request;
  SymbolSetIndex symbol_set_index = 0;

  // 1/1800 inch.
  int32_t height_dots = 0;
  int32_t underline_distance = 0;  // below the baseline
  int32_t width = 0;               // of a character, as font choice found it
  int32_t hmi_width = 0;           // the same as last given to a selection

  int32_t style = 0;
  int32_t weight = 0;
  bool two_byte = false;
  bool kept = false;  // only while the fonts that a page no longer needs are freed
};

// Null for a handle that names no font.
LoadedFont* GetLoadedFont(FontHandle handle);
// One past the highest handle that may name a font.
FontHandle LoadedFontHandleEnd();

// kNoFont when the font is not loaded.
FontHandle FindLoadedFont(LoadedFontKey key);
// The width scale, in percent, counts only when the font has to be loaded. kNoFont when limits::kLoadedFonts fonts
// that can still be chosen are loaded, and when the engine refuses the font or the page has no memory left for it,
// either of which stops the job.
FontHandle FindOrLoadFont(LoadedFontKey key, int32_t width_scale);
// Chooses a font for the request and loads it; the slot takes the width and the underline distance that were found.
FontHandle LoadFontFromCriteria(const FontCriteria& request, int32_t orientation);
void FreeLoadedFont(FontHandle handle);
// Frees every slot, but leaves the current font and the assigned IDs as they are.
void ClearLoadedFonts();

struct TypefaceAndHeight {
  uint16_t typeface = 0;    // of the engine's face; 0 when the engine picked one
  int32_t height_dots = 0;  // 1/1800 inch
};
std::optional<TypefaceAndHeight> LoadedFontTypefaceAndHeight(FontHandle handle);

// Converts the downloads whose characters on this page are newer than their face.
void UpdateLoadedDownloads();

// The operations below make the font's symbol set current themselves. The variant is a selection's kind.

bool LoadedFontHasGlyph(uint16_t code, FontHandle handle, int variant);
// 1/1800 inch.
int32_t LoadedFontEscapement(uint16_t code, FontHandle handle, int variant);
// Valid until the next call of the engine.
const FontMetrics* LoadedFontMetrics(FontHandle handle, int variant);
std::optional<MetricBox> LoadedFontCharBox(uint16_t code, FontHandle handle, int variant);
bool LoadedFontDrawGlyph(uint16_t code, FontHandle handle, int variant, const GlyphTarget& target, Point pen,
                         uint32_t colour);
void SelectLoadedFontSymbolSet(FontHandle handle);

// Whether the font is a download that defines the code.
bool SoftFontHasChar(uint16_t code, FontHandle handle);
// For every character put on the page, so that it keeps its glyph if the job redefines the code.
void NoteCharOnPage(uint16_t code, FontHandle handle);

}  // namespace kvx
