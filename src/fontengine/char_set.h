// Chooses one of a file's glyph sets for a font instance and realises it for the device.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "fontengine/font_instance.h"
#include "fontengine/matrix.h"
#include "formats/qx1.h"
#include "runtime/byte_reader.h"

namespace kvx {

// Outline escapements are whole dots at this resolution.
inline constexpr int32_t kDesignDpi = 300;

// What both kinds of set have. It borrows the bytes of the instance's file.
struct GlyphSetData {
  Bytes bytes;  // from the set header to the end of the file
  QX1SetTables tables;
  uint16_t first_code = 0;
  uint16_t glyph_count = 0;
  int variant = 0;  // as asked for
  DeviceSlot device;

  bool HasOwnWidths() const { return tables.width_table_offsets[variant] != 0; }
  ByteReader WidthTable() const { return ByteReader(bytes, tables.width_table_offsets[HasOwnWidths() ? variant : 0]); }
  // A reader at the glyph's header; nothing when the code has no glyph.
  std::optional<ByteReader> FindGlyph(uint16_t code) const;
};

struct BitmapSetInstance : GlyphSetData {
  QX1BitmapSetHeader header;
  Resolution resolution;
  // What the variant adds to the stored glyphs.
  Size bold_smear;
  uint16_t slant = 0;
};

struct OutlineSetInstance : GlyphSetData {
  QX1OutlineSetHeader header;
  uint8_t builtin_variant = 0;
  bool hollow = false;
  int smear_code = 0;        // a row of the pen table
  Fixed design_x_scale = 0;  // dots at kDesignDpi a design unit
  int32_t bold_width = 0;    // design units
  Matrix matrix;             // from design units to device pixels
  uint16_t flags = 0;        // those of the header that hold at this size and transform
};

using CharSetInstance = std::variant<BitmapSetInstance, OutlineSetInstance>;

std::optional<QX1SizeRecord> ReadSizeRecord(const FontInstance& instance, uint16_t index);

enum class SetPurpose { kRendering, kEscapements };

// `transform` is applied to outlines ahead of the instance's own. Nothing for a damaged file or one without sets.
std::optional<CharSetInstance> GetCharSetInstance(const FontInstance& instance, int variant, SetPurpose purpose,
                                                  const Matrix* transform = nullptr);

}  // namespace kvx
