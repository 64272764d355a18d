#include "converter/softfont/sfp_file.h"

#include "converter/softfont/soft_font_file.h"
#include "runtime/files.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr uint16_t kHighestBelievedDpi = 2000;

size_t RoomForRows(size_t file_bytes) {
  const int64_t earned = limits::kBitmapFontBytesPerFileByte * static_cast<int64_t>(file_bytes);
  return static_cast<size_t>(std::min(limits::kBitmapFontBytes + earned, limits::kLargestBitmapFontBytes));
}

}  // namespace

bool SFPFile::Read(std::string_view path) {
  const std::optional<FileContents> file = FileReadAll(path);
  if (!file) return false;
  SoftFontFile font = ReadSoftFontFile(file->bytes());
  header_ = std::move(font.header);

  size_t room = RoomForRows(file->bytes().size());
  for (const auto& [code, descriptor] : font.characters) {
    if (code >= glyphs_.size()) continue;
    glyphs_[code] = DecodeBitmapCharacter(descriptor, room);
    if (glyphs_[code]) room -= std::min(room, glyphs_[code]->rows.size());
    if (code == ' ' && descriptor.descriptor_size != 0) space_quarter_dots_ = static_cast<int16_t>(descriptor.delta_x);
  }
  return true;
}

uint16_t SFPFile::FirstCode() const {
  return header_.font_type == kFontType7Bit || header_.font_type == kFontType8Bit ? ' ' : 0;
}

uint16_t SFPFile::CodeCount() const { return (header_.font_type == kFontType7Bit ? 128 : 256) - FirstCode(); }

std::string SFPFile::FontName() const {
  std::string name = header_.name.substr(0, header_.name.find(' '));
  std::ranges::replace(name, '%', '_');
  return name.empty() ? std::string(kNamelessFont) : name;
}

Resolution SFPFile::GetResolution() const {
  const auto believed = [](uint16_t dpi) { return dpi == 0 || dpi > kHighestBelievedDpi ? kSoftFontDefaultDpi : dpi; };
  return {believed(header_.x_dpi), believed(header_.y_dpi)};
}

const FBMGlyphInfo* SFPFile::GetGlyph(uint16_t code) const {
  return code < glyphs_.size() && glyphs_[code] ? &*glyphs_[code] : nullptr;
}

int16_t SFPFile::SpaceWidth() const {
  if (header_.spacing != 0 && space_quarter_dots_) return static_cast<int16_t>(*space_quarter_dots_ / 4);
  return static_cast<int16_t>((header_.pitch * 256 + static_cast<int8_t>(header_.pitch_extended)) / 1024);
}

}  // namespace kvx
