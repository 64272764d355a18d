/*
 * A downloaded version's lifetime and character references are kept here, and its header is
 * translated for the rest of the font code. GetAvailDlFont derives the catalogue entry, and
 * GetSelection builds on that entry, so both describe the font with the same values except for the
 * style, which the selection takes whole.
 */
#include "fonts/download/download_record.h"

#include <algorithm>
#include <span>
#include <string>

#include "job/allowance.h"
#include "job/input.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr uint16_t kItalicStyle = 1;

FontType TypeOf(const CPclFontDesc& header) {
  if (header.IsTrueType()) return FontType::kTrueType;
  return header.IsIntellifont() ? FontType::kScalable : FontType::kBitmap;
}

}  // namespace

bool HasRoomForDownloadRef(size_t references) {
  // The limit grows with the input read so far, so a long job may hold more references than a
  // short one. A list already at the limit is refused.
  const auto allowed = limits::kDownloadRefs + static_cast<size_t>(HostBytesRead() / limits::kJobBytesPerDownloadRef);
  if (references < allowed) return true;
  ReportTooComplex();
  return false;
}

// Code 65 with 100 bytes of data takes 8 + 2 + 3 + 100 = 113 bytes.
size_t CDlCharRef::ResentByteLength() const {
  constexpr size_t kCommandBytes = 8;  // ESC, '*', 'c', 'E', then ESC, '(', 's', 'W'
  return kCommandBytes + std::to_string(code).size() + std::to_string(byte_count).size() + byte_count;
}

void CDlFontRec::EndAt(InputOffset offset, bool force) {
  // The first end stands, and it must lie after the creation: a version created at 500 cannot end
  // at 500. The end offset itself is no longer valid.
  if (offset > created_at && !deleted_at && (force || !permanent)) deleted_at = offset;
}

void CDlFontRec::AddCharRef(const CDlCharRef& reference) {
  // A repeat is looked for among the first references only, so that a font of many characters costs no more.
  const auto first = std::span(characters).first(std::min(characters.size(), limits::kDownloadRefs));
  // Checked before the new reference is added, which would otherwise match itself. Once set, the
  // flag stays.
  repeated_code = repeated_code || std::ranges::count(first, reference.code, &CDlCharRef::code) > 0;
  if (HasRoomForDownloadRef(characters.size())) characters.push_back(reference);
}

bool CDlFontRec::HasCharBetween(InputOffset after, InputOffset before) const {
  // Both bounds are exclusive: between 100 and 200, a character at either offset does not count.
  return std::ranges::any_of(characters, [&](const CDlCharRef& c) { return after < c.offset && c.offset < before; });
}

std::string CDlFontRec::BaseName() const {
  // For an empty or all-blank name the search gives npos, and adding 1 wraps to 0, which leaves an
  // empty string for the fallback below.
  std::string name = header.name.substr(0, header.name.find_last_not_of(' ') + 1);
  std::ranges::replace(name, '%', '_');
  return name.empty() ? "NoNam" : name;
}

CAvailDlFont CDlFontRec::GetAvailDlFont() const {
  CAvailDlFont font;
  font.font_id = header.font_id;
  font.typeface = header.typeface;
  font.spacing = header.spacing;
  font.weight = header.stroke_weight;
  font.style = header.style & (kItalicStyle | kSpecialPurposeStyle);
  font.type = TypeOf(header);
  font.symbol_set = header.symbol_set;
  // Only a bitmap font has a fixed size and pitch; for the other types these fields keep their
  // defaults.
  if (font.type == FontType::kBitmap) {
    font.pitch = static_cast<uint16_t>(header.PitchHundredths());
    font.hmi = font.pitch;
    font.size = Saturate<uint16_t>(header.HeightDecipoints());
  }
  font.width_scale = 100;
  font.created_at = created_at;
  font.deleted_at = deleted_at;
  return font;
}

void CDlFontRec::GetSelection(FontSelection& selection) const {
  const CAvailDlFont font = GetAvailDlFont();
  selection.font_id = font.font_id;
  if (font.symbol_set != kUnboundSymbolSet) selection.symbol_set = font.symbol_set;
  // The entry holds decipoints and the selection ten times that: 12 point is 120 there and 1200
  // here.
  if (font.size != 0) selection.height = font.size * 10;
  selection.pitch = font.pitch;
  selection.spacing = font.spacing;
  selection.style = header.style;
  selection.stroke_weight = font.weight;
  selection.typeface = font.typeface;
}

}  // namespace kvx
