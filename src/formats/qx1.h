// The records of a QX1 font file, as the converters write them and the engine reads them. All are little-endian.
//
//   QX1Header
//   QX1FaceRecord ...       the faces, which share the glyph sets
//   QX1SizeRecord ...       one for each glyph set
//   a glyph set             set header, width tables (u16 a glyph), glyph offset table (u32 a glyph), glyphs
//
// Readers follow the offsets and do not rely on this order. Offsets inside a set count from its header.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/text.h"

namespace kvx {

inline constexpr uint16_t kQX1Magic = 0x7ABD;
inline constexpr uint16_t kQX1OutlineSetSignature = 0xF31E;
inline constexpr uint16_t kQX1UnitsPerEm = 1000;
inline constexpr size_t kQX1MaxFaceName = 27;
// Slants are tangents, as 0.16 fractions.
inline constexpr uint16_t kQX1Slant15Degrees = 0x4498;
inline constexpr uint16_t kQX1Slant20Degrees = 0x5D2D;

// A variant is a combination of these; it also indexes the width tables.
inline constexpr uint8_t kVariantBold = 1;
inline constexpr uint8_t kVariantItalic = 2;
inline constexpr int kVariantCount = 4;

// QX1FaceRecord::variant_flags.
inline constexpr uint8_t kFaceThin = 0x01;
inline constexpr uint8_t kFaceCondensed = 0x02;
inline constexpr uint8_t kFaceWide = 0x04;
inline constexpr uint8_t kFaceExpanded = 0x08;
inline constexpr uint8_t kFaceHollow = 0x10;
inline constexpr uint8_t kFaceSetsByVariantOnly = 0x80;

// QX1OutlineSetHeader::flags.
inline constexpr uint16_t kSetHasHintRules = 1;
inline constexpr uint16_t kSetBoldMayVanish = 2;  // synthetic bold may round to no smear at all

// QX1BitmapSetHeader::flags.
inline constexpr uint8_t kSetWidthsIncludeSmear = 1;

enum class QX1SetKind : uint8_t { kBitmap = 0, kOutline = 1 };
enum class QX1FillRule : uint8_t { kEvenOdd = 0, kNonZero = 1 };

// Some fields lie at odd multiples of two bytes: copy them, never take their address or a reference to them.
#pragma pack(push, 2)

// Design units in outline sets, dots in bitmap sets. y grows downwards, so y0 is negative for ink above the baseline.
struct QX1Box {
  int16_t x0 = 0;
  int16_t y0 = 0;
  int16_t x1 = 0;
  int16_t y1 = 0;

  bool operator==(const QX1Box&) const = default;
};

struct QX1Header {
  uint16_t magic = 0;
  uint8_t reserved = 0;
  uint8_t format_version = 0;
  uint32_t format_flags = 0;
  uint16_t units_per_em = 0;
  uint16_t face_count = 0;
  uint16_t size_record_count = 0;
  uint16_t first_code = 0;
  uint16_t code_count = 0;
  QX1Box font_box;  // with slant and smear, a copy of the first set's
  uint16_t slant = 0;
  uint8_t smear[2] = {};
  uint16_t face_record_offset = 0;
  uint16_t face_record_length = 0;
  uint16_t size_record_offset = 0;
  uint16_t size_record_length = 0;
  uint32_t kern_block_offset = 0;  // 0 without one; the engine does not kern
  uint8_t reserved_tail[12] = {};

  bool IsAccepted() const { return magic == kQX1Magic && format_version == 1 && format_flags <= 1; }
};

struct QX1FaceRecord {
  uint16_t typeface = 0;
  uint8_t variant_flags = 0;
  uint8_t width_percent = 0;
  uint8_t hollow = 0;
  int8_t parameter0 = 0;  // the five parameters are hundredths of the em
  uint8_t parameter1 = 0;
  int8_t parameter2 = 0;  // the underline distance
  uint8_t parameter3 = 0;
  uint8_t parameter4 = 0;
  uint16_t fixed_pitch = 0;  // nonzero when the TrueType source says so; the engine does not read it
  char name[kQX1MaxFaceName + 1] = {};
  uint8_t face_class = 0;
  uint8_t style_code = 0;
  uint16_t face_word0 = 0;
  uint16_t face_word1 = 0;

  std::string_view Name() const { return UpToNul({name, kQX1MaxFaceName}); }
  void SetName(std::string_view text) {
    std::ranges::fill(name, '\0');
    text.copy(name, kQX1MaxFaceName);
  }
};

struct QX1SizeRecord {
  QX1SetKind kind = QX1SetKind::kBitmap;
  uint8_t reserved = 0;
  uint32_t set_offset = 0;
  uint8_t builtin_variant = 0;
  uint8_t point_size = 0;  // bitmap sets only, like the two resolutions
  uint8_t width_percent = 0;
  uint8_t hollow = 0;
  uint16_t match_y_dpi = 0;
  uint16_t match_x_dpi = 0;
  uint16_t set_header_length = 0;  // 0 means 64
};

// Where the tables of a set lie; both kinds of set header hold it at the same place.
struct QX1SetTables {
  uint16_t widths[3] = {};
  uint16_t width_table_offsets[kVariantCount] = {};  // 0 means the plain table
  uint32_t glyph_table_offset = 0;                   // readers use the low 16 bits
  uint8_t reserved[14] = {};
};

struct QX1OutlineSetHeader {
  uint16_t signature = 0;
  uint8_t format[2] = {};
  uint32_t set_length = 0;
  uint16_t reserved[2] = {};
  uint16_t units_per_em = 0;
  uint16_t first_code = 0;
  uint16_t glyph_count = 0;
  uint8_t bold_smear = 0;  // hundredths of the em, like the pen
  uint8_t hollow_pen = 0;
  uint16_t slant = 0;
  QX1Box box;
  int16_t x_height = 0;  // 0 here, in the cap height and in the descent: the engine measures a glyph
  QX1SetTables tables;
  uint16_t flags = 0;
  int16_t cap_height = 0;
  int16_t ascent = 0;  // 0: the cap height
  int16_t descent = 0;
  uint16_t hint_limit = 0;
  uint16_t reserved_tail = 0;
};

struct QX1BitmapSetHeader {
  uint8_t format[2] = {};
  uint32_t set_length = 0;
  uint16_t first_code = 0;
  uint16_t glyph_count = 0;
  uint16_t x_dpi = 0;  // 0 means 300
  uint16_t y_dpi = 0;
  int8_t bold_smear_x = 0;  // dots
  int8_t bold_smear_y = 0;
  uint16_t slant = 0;
  uint8_t flags = 0;
  uint8_t reserved = 0;
  uint16_t set_word = 0;
  QX1Box box;
  uint16_t reserved_word = 0;
  QX1SetTables tables;
};

// Followed by the outline program, then the hint rules.
struct QX1GlyphHeader {
  QX1FillRule fill_rule = QX1FillRule::kEvenOdd;
  uint8_t reserved = 0;
  QX1Box box;
  uint16_t program_length = 0;
  uint16_t rules_length = 0;
};

// Followed by its rows of whole bytes, leftmost dot in the high bit; a 0 bit is ink.
using QX1BitmapGlyphHeader = QX1Box;

#pragma pack(pop)

// A plain face with the usual parameters and no name.
constexpr QX1FaceRecord MakeFaceRecord(uint16_t typeface) {
  return {.typeface = typeface,
          .width_percent = 100,
          .parameter0 = 15,
          .parameter1 = 5,
          .parameter2 = -8,
          .parameter3 = 30,
          .parameter4 = 20,
          .style_code = 1,
          .face_word1 = 0x1000};
}

static_assert(sizeof(QX1Header) == 54 && offsetof(QX1Header, face_record_offset) == 30);
static_assert(sizeof(QX1FaceRecord) == 46 && offsetof(QX1FaceRecord, name) == 12);
static_assert(sizeof(QX1SizeRecord) == 16 && offsetof(QX1SizeRecord, set_offset) == 2);
static_assert(sizeof(QX1OutlineSetHeader) == 76 && offsetof(QX1OutlineSetHeader, tables) == 32);
static_assert(sizeof(QX1BitmapSetHeader) == 64 && offsetof(QX1BitmapSetHeader, tables) == 32);
static_assert(sizeof(QX1GlyphHeader) == 14 && sizeof(QX1BitmapGlyphHeader) == 8);

}  // namespace kvx
