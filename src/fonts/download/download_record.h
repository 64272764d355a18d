// One version of a downloaded font: its header, when it was valid, and where its characters came in the job.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fonts/catalogue/avail_font.h"
#include "fonts/font_selection.h"
#include "formats/softfont_header.h"
#include "job/input.h"

namespace kvx {

// A downloaded data block.
struct CDlCharRef {
  uint16_t code = 0;  // of the character, or the symbol set's ID
  uint32_t byte_count = 0;
  InputOffset offset = 0;

  // Sent again as ESC * c # E and ESC ( s # W with the data.
  size_t ResentByteLength() const;

  bool operator==(const CDlCharRef&) const = default;
};

// Whether a font or the table that has so many references may note another. A refusal stops the job as too complex.
bool HasRoomForDownloadRef(size_t references);

struct CDlFontRec {
  bool IsValidAt(InputOffset offset) const { return created_at <= offset && (!deleted_at || offset < *deleted_at); }
  // Without `force` a permanent version stays.
  void EndAt(InputOffset offset, bool force);

  void AddCharRef(const CDlCharRef& reference);
  bool HasCharBetween(InputOffset after, InputOffset before) const;

  // The header's name without trailing blanks, or "NoNam".
  std::string BaseName() const;
  // The catalogue entry, as yet without a face.
  CAvailDlFont GetAvailDlFont() const;
  // The selection that asks for this font. A scalable or unbound font leaves the height or symbol set as it is.
  void GetSelection(FontSelection& selection) const;

  CPclFontDesc header;
  InputOffset created_at = 0;
  std::optional<InputOffset> deleted_at;
  bool permanent = false;
  bool repeated_code = false;
  std::vector<CDlCharRef> characters;  // in the order of their downloads
};

}  // namespace kvx
