// A character of a PCL soft font: the data of ESC ( s # W.
#pragma once

#include <array>

#include "kvx/values.h"
#include "runtime/bytes.h"

namespace kvx {

// CPclCharDesc::format; the DeskJet formats are numbered as their headers are.
inline constexpr uint8_t kCharacterBitmap = 4;
inline constexpr uint8_t kCharacterTrueType = 15;

// CPclCharDesc::data_class of bitmap characters.
inline constexpr uint8_t kClassUncompressed = 1;
inline constexpr uint8_t kClassCompressed = 2;

// The code under which a TrueType font downloads glyphs that are only parts of others.
inline constexpr uint16_t kComponentCode = 0xFFFF;

// A continuation block holds a format, a nonzero byte, and more data for the block before it.
inline constexpr size_t kContinuationHeaderBytes = 2;
constexpr bool IsContinuationBlock(Bytes block) { return block.size() >= kContinuationHeaderBytes && block[1] != 0; }

// A field that the block is too short for is 0. The image and the glyph data are views of the block.
struct CPclCharDesc {
  uint32_t block_size = 0;
  Byte descriptor_size;
  Byte format;
  SignedByte continuation;
  Byte data_class;

  // Bitmap characters, in dots, as they lie on the sheet whatever the orientation.
  Byte orientation;
  Word left_offset;  // signed, like the top offset and the advance
  Word top_offset;
  Word width;
  Word height;
  Word delta_x;  // quarter dots
  Bytes image;

  std::array<Byte, 5> deskjet;  // kept, but not interpreted

  // TrueType characters.
  Word data_size;  // counts itself, the glyph ID and the glyph data
  Word glyph_id;
  Bytes glyph_data;  // no more than the block holds
  Byte checksum;

  static CPclCharDesc Read(Bytes block);

  // Of TrueType characters; both go by the glyph data that is there.
  uint8_t ComputeChecksum() const;
  bool VerifyChecksum() const { return checksum == ComputeChecksum(); }
};

}  // namespace kvx
