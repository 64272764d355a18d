/*
 * Answers whether the current font prints a character and how far that character moves the pen.
 * Both answers depend on whether the font was downloaded: a downloaded one is judged by the
 * characters it holds, while for others a few control codes and the space have rules of their own.
 */
#include "render/objects/text_metrics.h"

#include "fonts/activation.h"
#include "fonts/loaded_fonts.h"
#include "page/records.h"
#include "page/units.h"

namespace kvx {
namespace {

constexpr uint16_t kNul = 0;
constexpr uint16_t kSubstitute = 26;

bool HasDownloadedChar(uint16_t code, FontHandle handle) {
  return SoftFontHasChar(code, handle) || LoadedFontHasGlyph(code, handle, 0);
}

}  // namespace

bool IsCharPrintable(uint16_t code) {
  LatchPageOrientation();
  const FontHandle handle = CurrentFontHandle();
  const LoadedFont* const font = GetLoadedFont(handle);
  if (font && font->IsDownloaded()) return HasDownloadedChar(code, handle);
  return code != kNul && LoadedFontHasGlyph(code, handle, CurrentFontKind());
}

CharAdvance GetCharAdvance(uint16_t code, int32_t hmi) {
  const FontHandle handle = CurrentFontHandle();
  const LoadedFont* const font = GetLoadedFont(handle);
  const bool downloaded = font && font->IsDownloaded();
  // These two codes leave the pen where it is, unless a downloaded font defines them.
  if ((code == kNul || code == kSubstitute) && !(downloaded && HasDownloadedChar(code, handle))) return {0};
  if (!font || font->key.fixed_pitch) return {hmi};

  const CharAdvance by_hmi = {hmi, true};
  if (downloaded ? !HasDownloadedChar(code, handle) : code == ' ') return by_hmi;
  const int32_t kind = CurrentFontKind();
  const int32_t escapement = LoadedFontEscapement(code, handle, kind);
  // A zero escapement alone does not mean a missing character, as a glyph may have no width. The
  // HMI steps in only if the glyph is absent too.
  if (escapement == 0 && !LoadedFontHasGlyph(code, handle, kind)) return by_hmi;
  return {Saturate(int64_t{escapement} * kPclUnitsPerInternalDot)};
}

bool IsTwoByteFont() {
  const LoadedFont* const font = GetLoadedFont(CurrentFontHandle());
  return font && font->two_byte;
}

int32_t FontHeight(FontHandle handle) {
  const LoadedFont* const font = GetLoadedFont(handle);
  return font ? font->height_dots : 0;
}

}  // namespace kvx
