// The PCL soft-font commands. Each is called with the job input already past its data block.
#pragma once

#include <cstdint>

#include "fonts/font_selection.h"
#include "runtime/bytes.h"

namespace kvx {

// What a command did to the fonts, for the owners of selections to act on.
struct [[nodiscard]] FontChange {
  int32_t font_id = kNoFontId;  // the ID that was defined, extended or deleted

  // Whether the selection must be realised again: it names that ID, or its font was deleted or replaced.
  bool Affects(const FontSelection& selection) const;
};

// ESC * c # D and ESC * c # E. After a value outside 0-65535, downloads are dropped.
void SetDownloadFontId(int32_t font_id);
void SetDownloadCharCode(int32_t code);

// ESC ) s # W and ESC ( s # W.
FontChange DownloadFontHeader(Bytes header);
FontChange DownloadCharacter(Bytes block);
// ESC ( f # W, with the value of ESC * c # R.
void DownloadSymbolSet(int32_t id, Bytes definition);

enum class FontOperation : int32_t {
  kDeleteAll,
  kDeleteTemporary,
  kDeleteFont,
  kDeleteCharacter,
  kMakeTemporary,
  kMakePermanent,
  kAssignId,
};

// ESC * c # F; other values do nothing. Only kAssignId needs the handle of the selected font.
FontChange FontControl(FontOperation operation, FontHandle selected_font = kNoFont);

// Fills a selection from the download or catalogued font that has this ID now; false when there is none.
bool SelectionFromDownload(FontSelection& selection, uint16_t font_id);

// Converts every download that has changed, in use or not.
void ConvertDownloadedFonts();

// Forgets the current font ID and character code and the download font table: offsets restart with each job.
void ResetDownloadState();

}  // namespace kvx
