// A TrueType font in memory: its metrics, character map, outlines and kerning.
#pragma once

#include <optional>
#include <vector>

#include "converter/truetype/character_map.h"
#include "converter/truetype/glyph_table.h"
#include "converter/truetype/sfnt.h"

namespace kvx {

// Lengths here are in font units, y growing upwards.

struct TtfHead {
  uint16_t units_per_em = 0;  // never 0
  bool bold = false;
  bool italic = false;
  bool long_offsets = false;
};

struct TtfOs2 {
  int16_t subscript_y_offset = 0;
  int16_t superscript_y_offset = 0;
  uint16_t first_char_index = 0;
  uint16_t last_char_index = 0;
};

struct TtfPost {
  int16_t underline_position = 0;
  int16_t underline_thickness = 0;
  uint32_t is_fixed_pitch = 0;
};

struct TtfKernPair {
  uint16_t left_glyph = 0;
  uint16_t right_glyph = 0;
  int16_t value = 0;
};

// The fields as they stand; only TrueTypeFont checks them.
TtfHead ReadHead(Bytes table);

// A view: the bytes must outlive it. Every operation throws ConversionAbandoned when it meets damaged data.
class TrueTypeFont {
 public:
  // `sfnt` starts at FindSfntOffset, which for a plain file is its first byte.
  explicit TrueTypeFont(Bytes sfnt);

  const SfntDirectory& directory() const { return directory_; }
  const TtfHead& head() const { return head_; }
  const std::optional<TtfOs2>& os2() const { return os2_; }
  const std::optional<TtfPost>& post() const { return post_; }
  const CharacterMap& character_map() const { return character_map_; }
  int16_t line_gap() const { return line_gap_; }
  uint16_t glyph_count() const { return glyphs_.glyph_count; }

  // 0 when the font has none.
  uint16_t GlyphForUnicode(uint32_t unicode) const { return character_map_.CmapLookupFormat4(unicode); }
  // 0 when 'hmtx' ends before the glyph's entry, as it does in fonts cut down for download.
  uint16_t Advance(uint16_t glyph) const;
  TtfOutline Outline(uint16_t glyph) const { return LoadGlyphOutline(glyphs_, glyph); }
  // Nothing without a 'kern' table.
  std::optional<std::vector<TtfKernPair>> KernPairs() const;

 private:
  SfntDirectory directory_;
  TtfHead head_;
  std::optional<TtfOs2> os2_;
  std::optional<TtfPost> post_;
  CharacterMap character_map_;
  GlyphTable glyphs_;
  Bytes metrics_;
  uint16_t metric_count_ = 0;  // later glyphs repeat the last advance
  int16_t line_gap_ = 0;
};

}  // namespace kvx
