// Reads a bitmap font for conversion; PCL soft-font files are the one kind there is.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "converter/softfont/bitmap_character.h"
#include "formats/softfont_header.h"

namespace kvx {

class FBMFile {
 public:
  virtual ~FBMFile() = default;

  // False only when the file cannot be had.
  virtual bool Read(std::string_view path) = 0;

  virtual uint16_t FirstCode() const = 0;
  virtual uint16_t CodeCount() const = 0;
  virtual std::string FontName() const = 0;
  virtual Resolution GetResolution() const = 0;
  // Null when the code has no glyph.
  virtual const FBMGlyphInfo* GetGlyph(uint16_t code) const = 0;
};

class SFPFile final : public FBMFile {
 public:
  bool Read(std::string_view path) override;

  // By the font type; the space is always among the codes.
  uint16_t FirstCode() const override;
  uint16_t CodeCount() const override;
  std::string FontName() const override;
  Resolution GetResolution() const override;
  const FBMGlyphInfo* GetGlyph(uint16_t code) const override;

  // In dots, for a font whose space has no glyph.
  int16_t SpaceWidth() const;

 private:
  CPclFontDesc header_;
  std::array<std::optional<FBMGlyphInfo>, 256> glyphs_;
  std::optional<int16_t> space_quarter_dots_;
};

}  // namespace kvx
