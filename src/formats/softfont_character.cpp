#include "formats/softfont_character.h"

#include "formats/softfont_fields.h"
#include "formats/softfont_header.h"
#include "runtime/log.h"

namespace kvx {
namespace {

constexpr uint16_t kDeskJetCharacterHeight = 50;
constexpr size_t kSizeAndGlyphIdBytes = 4;

void ReadDeskJetCharacter(FieldReader& fields, CPclCharDesc& character) {
  Byte width;
  fields(character.deskjet[0], width, character.deskjet[1], character.deskjet[2], character.deskjet[3]);
  if (character.format == kHeaderDeskJet500) fields(character.deskjet[4]);
  character.width.setval(0, width);
  character.height = kDeskJetCharacterHeight;
  character.image = fields.TakeRest();
}

void ReadBitmapCharacter(FieldReader& fields, CPclCharDesc& character) {
  if (character.continuation == 0) {
    Byte reserved;
    fields(character.data_class, character.orientation, reserved, character.left_offset, character.top_offset,
           character.width, character.height, character.delta_x);
  }
  character.image = fields.TakeRest();
}

void ReadTrueTypeCharacter(FieldReader& fields, CPclCharDesc& character) {
  Byte reserved;
  fields(character.data_class, character.data_size, character.glyph_id);
  character.glyph_data =
      fields.TakeUpTo(character.data_size - std::min<size_t>(character.data_size, kSizeAndGlyphIdBytes));
  fields(reserved, character.checksum);
}

}  // namespace

CPclCharDesc CPclCharDesc::Read(Bytes block) {
  CPclCharDesc character{.block_size = static_cast<uint32_t>(block.size())};
  FieldReader fields(block);
  fields(character.format, character.continuation);
  if (character.continuation == 0) fields(character.descriptor_size);

  if (character.format == kCharacterBitmap) {
    ReadBitmapCharacter(fields, character);
  } else if (character.format == kCharacterTrueType) {
    ReadTrueTypeCharacter(fields, character);
  } else if (IsDeskJetFormat(character.format)) {
    ReadDeskJetCharacter(fields, character);
  } else {
    LogWarning("Unsupported character format");
  }
  return character;
}

uint8_t CPclCharDesc::ComputeChecksum() const {
  const Word size = static_cast<uint16_t>(glyph_data.size() + kSizeAndGlyphIdBytes);
  const int sum = HighByte(size) + LowByte(size) + HighByte(glyph_id) + LowByte(glyph_id) + ByteSum(glyph_data);
  return static_cast<uint8_t>(-sum);
}

}  // namespace kvx
