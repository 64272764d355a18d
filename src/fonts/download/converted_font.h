// The face that the engine has of a soft font.
//
// Typesetters download each character just before its first use, so the face is allowed to lag behind the font: it is
// converted when first chosen, and again only when something is asked that the old face cannot answer.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "converter/softfont/truetype_rebuild.h"
#include "fonts/catalogue/avail_font.h"
#include "job/soft_font.h"
#include "runtime/files.h"

namespace kvx {

class ConvertedFont : public std::enable_shared_from_this<ConvertedFont> {
 public:
  ConvertedFont(std::shared_ptr<const SoftFontNode> source, FontType type, std::string base_name);
  // An unconverted face of the same soft font.
  std::shared_ptr<ConvertedFont> MakeSuccessor() const;

  // Both are empty until the font is converted.
  const std::string& face_name() const { return face_name_; }
  const std::string& file() const { return file_; }

  bool failed() const { return failed_; }
  bool IsOutOfDate() const { return out_of_date_; }
  // Converts the font if it has changed. A failure is final.
  bool BringUpToDate();
  // Deletes the file and takes the face out of the engine.
  void Discard();

  // Selections must let go of a retired face; text already set keeps it.
  bool IsRetired() const { return retired_ || failed_; }
  void Retire() { retired_ = true; }
  // Keeps the glyphs as they are now, whatever becomes of the soft font.
  void Freeze();

  // After the soft font's character of that stored code was defined, extended or deleted.
  void NoteCharChanged(uint16_t code);
  // Before it: whether text on this page would look different.
  bool ChangeWouldAlterPage(uint16_t code, bool replaces_data) const;

  // These take codes as they are printed.
  bool Defines(uint16_t code) const { return code < kCodes && defined_[code]; }
  bool IsPending(uint16_t code) const { return code < kCodes && pending_[code]; }
  // The entry that the face's width table will have for a pending code; 0 when only converting can tell.
  uint16_t PendingWidth(uint16_t code) const { return widths_[code]; }
  void NoteOnPage(uint16_t code) {
    if (code < kCodes) on_page_[code] = true;
  }
  bool IsOnPage() const { return on_page_.any(); }
  void NotePageEnd() { on_page_.reset(); }

 private:
  // A converted face has no other codes.
  static constexpr uint16_t kCodes = 256;

  bool PrintsAsItself(uint16_t code) const;
  uint16_t WidthAfterConversion(Bytes character);
  const ConvertedGlyphWidths& GlyphWidths();
  bool Convert();
  bool MakeFile();

  std::shared_ptr<const SoftFontNode> source_;  // null once frozen
  FontType type_;
  uint8_t font_type_;  // of the header: how its characters are numbered
  std::string base_name_;

  std::string face_name_;
  std::string file_;
  std::optional<MemoryFile> memory_file_;  // that file, unless it is to outlive the job
  int64_t file_bytes_ = 0;
  bool out_of_date_ = true;
  bool failed_ = false;
  bool retired_ = false;

  std::bitset<kCodes> defined_;
  std::bitset<kCodes> pending_;  // newer than the face
  std::bitset<kCodes> on_page_;
  std::array<uint16_t, kCodes> widths_{};
  std::optional<ConvertedGlyphWidths> glyph_widths_;  // of a TrueType font, once needed
};

// Discards the faces that neither the catalogue nor a loaded font has any more.
void DiscardUnusedConversions();
void EndPageConversions();
// At the end of a job. Files that are kept are ordinary fonts from then on.
void EndJobConversions(bool keep_files);

}  // namespace kvx
