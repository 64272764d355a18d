// The header of a PCL soft font: the data of ESC ) s # W.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kvx/values.h"
#include "runtime/byte_reader.h"
#include "runtime/byte_writer.h"

namespace kvx {

// CPclFontDesc::format.
inline constexpr uint8_t kHeaderBitmap = 0;
inline constexpr uint8_t kHeaderDeskJet = 5;
inline constexpr uint8_t kHeaderDeskJetPlus = 9;
inline constexpr uint8_t kHeaderIntellifontBound = 10;
inline constexpr uint8_t kHeaderIntellifontUnbound = 11;
inline constexpr uint8_t kHeaderDeskJet500 = 12;
inline constexpr uint8_t kHeaderTrueType = 15;
inline constexpr uint8_t kHeaderUniversal = 16;  // as TrueType, with 32-bit segment sizes
inline constexpr uint8_t kHeaderResolutionBitmap = 20;

// CPclFontDesc::font_type: which codes print, or how the characters of an unbound font are numbered.
inline constexpr uint8_t kFontType7Bit = 0;
inline constexpr uint8_t kFontType8Bit = 1;
inline constexpr uint8_t kFontTypeAllCodes = 2;
inline constexpr uint8_t kFontTypeTwoByte = 3;
inline constexpr uint8_t kFontTypeUnboundByIndex = 10;
inline constexpr uint8_t kFontTypeUnboundByUnicode = 11;

constexpr bool IsUnboundFontType(uint8_t font_type) {
  return font_type == kFontTypeUnboundByIndex || font_type == kFontTypeUnboundByUnicode;
}

// The resolution of a bitmap font that states none.
inline constexpr uint16_t kSoftFontDefaultDpi = 300;

// Stands in for a name that is empty or all blanks.
inline constexpr std::string_view kNamelessFont = "NoNam";

// Of header formats and character formats alike.
constexpr bool IsDeskJetFormat(uint8_t format) {
  return format == kHeaderDeskJet || format == kHeaderDeskJetPlus || format == kHeaderDeskJet500;
}

// 0 for a format that has no standard size.
uint16_t StandardDescriptorSize(uint8_t format);

// The sum of the bytes modulo 256. A PCL checksum brings it to 0.
uint8_t ByteSum(Bytes bytes);

constexpr uint16_t SegmentId(const char (&letters)[3]) { return static_cast<uint16_t>(letters[0] << 8 | letters[1]); }
inline constexpr uint16_t kEndSegmentId = 0xFFFF;

// A piece of the data that follows the descriptor in formats 15 and 16. It is the end segment until given an ID.
struct CPclFontSegment {
  Word id = kEndSegmentId;
  bool wide = false;  // its size is stored in four bytes instead of two
  ByteVector data;

  // A segment that is cut short keeps the data that is there, and fails the reader.
  static CPclFontSegment Read(ByteReader& in, bool wide);
  void Write(ByteWriter& out) const;

  bool IsEnd() const { return id == kEndSegmentId; }
  size_t ByteLength() const { return data.size() + (wide ? 6 : 4); }
};

// The end segment is not kept, but it is written, and counted in the length and the sum.
struct CPclSegmentList {
  std::vector<CPclFontSegment> segments;
  bool wide = false;

  // The data of the last segment with that ID; empty when there is none.
  Bytes Find(uint16_t id) const;

  void Write(ByteWriter& out) const;
  size_t ByteLength() const;
  uint8_t ByteSum() const;
};

// What DeskJet formats carry beyond the common fields. It is kept, but nothing interprets it.
struct DeskJetFontFields {
  Byte flags;
  std::array<uint8_t, 8> fixed_part = {};
  Word extension_size;  // counts its own two bytes
  std::array<uint8_t, 18> extension = {};
  std::string second_name;
};

// A field that the descriptor is too short for is 0. The lengths of a bitmap font are in its dots or quarter dots.
struct CPclFontDesc {
  uint32_t total_size = 0;  // the descriptor and all that follows it
  Word descriptor_size;
  Word font_id;
  Byte format;
  Byte font_type;
  Word baseline_position;  // dots from the top of the cell
  Word cell_width;
  Word cell_height;
  Byte orientation;
  Byte spacing;  // 0 fixed, 1 proportional
  Word symbol_set;
  Word pitch;  // quarter dots, like the two heights
  Word height;
  Word x_height;
  SignedByte width_type;
  Word style;
  SignedByte stroke_weight;
  Word typeface;
  Byte serif_style;
  Byte quality;
  SignedByte placement;
  SignedByte underline_position;
  Byte underline_thickness;
  Word text_height;
  Word text_width;
  Word first_code;
  Word last_code;
  Byte pitch_extended;  // 1/256 of a quarter dot
  Byte height_extended;
  Word cap_height;
  DWord font_number;
  std::string name;  // at most 16 characters, up to the first NUL

  // Format 20.
  Word x_dpi;
  Word y_dpi;

  DeskJetFontFields deskjet;

  // Formats 15 and 16.
  Word scale_factor;
  Word master_underline_position;
  Word master_underline_thickness;
  Byte scaling_technology;
  Byte variety;
  CPclSegmentList segment_list;
  Byte checksum;

  // Takes any bytes; a header that ends early is logged and keeps what was there.
  static CPclFontDesc Read(Bytes header, uint16_t font_id = 0);
  // The total size in 16 bits, the font ID, then the header with the usual descriptor size of its format.
  void Write(ByteWriter& out) const;

  bool IsIntellifont() const { return format == kHeaderIntellifontBound || format == kHeaderIntellifontUnbound; }
  bool IsTrueType() const { return format == kHeaderTrueType || format == kHeaderUniversal; }

  // Of bitmap fonts: 1/100 characters an inch (0 without a pitch), whole characters an inch, and decipoints.
  int16_t PitchHundredths() const;
  int16_t PitchCpi() const { return static_cast<int16_t>(PitchHundredths() / 100); }
  int32_t HeightDecipoints() const;

  uint8_t ComputeChecksum() const;
  bool VerifyChecksum() const { return checksum == ComputeChecksum(); }
};

}  // namespace kvx
