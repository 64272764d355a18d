/*
 * Checks that soft font headers and characters are parsed from raw bytes with each field at its
 * place, and that no read goes past the declared size or the data that arrived. Test blocks are
 * built in memory, often with bytes equal to their own offsets, then altered in one word to reach
 * a limit. Headers are also written out again and compared with their source.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "formats/softfont_character.h"
#include "formats/softfont_header.h"
#include "runtime/settings.h"
#include "support/scratch_dir.h"
#include "support/soft_fonts.h"

namespace kvx {
namespace {

using test::SoftFontHeader;
using test::Words;

CPclFontDesc Read(const std::string& data) { return CPclFontDesc::Read(AsBytes(data), 0x0708); }

// Every byte holds its own offset, so a field's value says where it was read.
std::string Numbered(int descriptor_size, int format, size_t size) {
  std::string data(size, '\0');
  std::iota(data.begin(), data.end(), '\0');
  return data.replace(0, 4, Words({descriptor_size, format << 8 | 3}));
}

std::string Written(const CPclFontDesc& font) {
  ByteWriter out;
  font.Write(out);
  return std::string(AsText(out.bytes()));
}

TEST(SoftFontHeader, FieldsLieWhereTheFormatHasThem) {
  // An expected 0x0417 means bytes 4 and 23 were joined. The data is 100 bytes long in each row,
  // so zeros in the short rows come from the declared size: with 52, the name starting at byte 48
  // keeps 4 characters, and with 26, the typeface loses its high byte at 26.
  const struct {
    int format, descriptor_size;
    std::vector<int> fields;
  } cases[] = {
      {0, 64, {0x0E0F, 0x0417, 0x18, 0x1A19, 0x1B, 0x2425, 0x2C2D2E2F, 16, 0}},
      {20, 68, {0x0E0F, 0x0417, 0x18, 0x1A19, 0x1B, 0x2425, 0x2C2D2E2F, 16, 0x4243}},
      {9, 92, {0x0E0F, 0x0017, 0x18, 0x0019, 0x1B, 0x2425, 0x2C2D2E2F, 16, 0}},
      {12, 94, {0x0E0F, 0x1718, 0x19, 0x1B1A, 0x1D, 0x2627, 0x2E2F3031, 16, 0}},
      // What follows a short descriptor is not taken for its fields.
      {20, 52, {0x0E0F, 0x0417, 0x18, 0x1A19, 0x1B, 0x2425, 0x2C2D2E2F, 4, 0}},
      {0, 26, {0x0E0F, 0x0417, 0x18, 0x0019, 0, 0, 0, 0, 0}},
      {20, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& row : cases) {
    const CPclFontDesc font = Read(Numbered(row.descriptor_size, row.format, 100));
    EXPECT_EQ((std::vector<int>{font.symbol_set, font.style, font.stroke_weight, font.typeface, font.serif_style,
                                font.first_code, static_cast<int>(font.font_number), static_cast<int>(font.name.size()),
                                font.y_dpi}),
              row.fields)
        << "format " << row.format << ", size " << row.descriptor_size;
  }
}

TEST(SoftFontHeader, DataThatEndsEarlyIsLogged) {
  const test::ScratchDir dir;
  SetSettingsPaths(dir.path(), dir.path());
  GetSettings().no_log = false;
  const std::string whole = Numbered(64, 0, 64);
  Read(whole.substr(0, 47));
  Read(Numbered(26, 0, 26));
  Read(whole.substr(0, 50));
  Read(whole.substr(0, 1));
  ResetSettings();
  EXPECT_EQ(dir.Read("kvx32.log"),
            "Error : Error reading PCL font\nWarning : Incomplete font descriptor\n"
            "Warning : Incomplete font descriptor\n"
            "Error : Error reading PCL font\nWarning : Incomplete font descriptor\n");
}

TEST(SoftFontHeader, SegmentsAreReadCheckedAndWrittenBack) {
  for (const int format : {15, 16}) {
    const std::string data = SoftFontHeader{.format = format, .segments = {{"GT", "tables"}, {"CP", "mine"}}}.Data();
    const CPclFontDesc font = Read(data);
    ASSERT_EQ(font.segment_list.segments.size(), 2u);
    EXPECT_EQ(AsText(font.segment_list.Find(SegmentId("CP"))), "mine");
    EXPECT_TRUE(font.VerifyChecksum());
    // Offset 80 lies inside the data of the first segment in both formats, so the change must
    // upset the checksum.
    EXPECT_FALSE(Read(test::WithWord(data, 80, 1)).VerifyChecksum());
    EXPECT_EQ(Written(font), Words({static_cast<int>(data.size()) + (format == 16 ? 2 : 0), 0x0708}) + data);

    // The descriptor grows from 72 to 76 bytes, which shows that segments are sought after the
    // declared size and not at a fixed offset.
    const std::string padded = test::WithWord(data, 0, 76).insert(72, "more");
    EXPECT_EQ(AsText(Read(padded).segment_list.Find(SegmentId("GT"))), "tables");
  }
}

TEST(SoftFontHeader, ASegmentHoldsNoMoreThanArrived) {
  // The declared length is 0xFFFFFFFA. Added to the 6 bytes of the segment's header it wraps to 0
  // in 32 bits, so a limit check on that sum would let it through.
  const CPclFontDesc font = Read(Numbered(72, 16, 72) + "GT\xFF\xFF\xFF\xFAsome");
  ASSERT_EQ(font.segment_list.segments.size(), 1u);
  EXPECT_EQ(AsText(font.segment_list.segments[0].data), "some");
}

TEST(SoftFontHeader, DeskJetExtensionIsKept) {
  // 74 + 36 = 110 is exactly where the data ends. With 37 it would pass the end by one byte, and
  // the second name stays empty.
  const std::string data = test::WithWord(test::WithWord(Numbered(94, 12, 110), 4, 0x1700), 74, 36);
  EXPECT_EQ(Read(data).deskjet.second_name, data.substr(94));
  EXPECT_EQ(Written(Read(data)), Words({94, 0x0708}) + data);
  EXPECT_EQ(Read(test::WithWord(data, 74, 37)).deskjet.second_name, "");
}

TEST(SoftFontHeader, PitchAndHeight) {
  EXPECT_EQ((CPclFontDesc{.pitch = 120}.PitchHundredths()), 1000);
  // Pitch is in quarter dots with 256ths of a quarter added: 143.5 / 4 = 35.875 dots, and 600 /
  // 35.875 gives 16.72 an inch. Extreme values are capped at 0x7000, and a zero pitch gives 0
  // instead of a division by zero.
  EXPECT_EQ((CPclFontDesc{.pitch = 143, .pitch_extended = 128, .x_dpi = 600}.PitchHundredths()), 1672);
  EXPECT_EQ((CPclFontDesc{.pitch_extended = 1, .x_dpi = 65535}.PitchHundredths()), 0x7000);
  EXPECT_EQ(CPclFontDesc{}.PitchHundredths(), 0);
  EXPECT_EQ((CPclFontDesc{.baseline_position = 30, .height = 200}.HeightDecipoints()), 120);
  // A height of 200 quarter dots is 50 dots, or 120 decipoints at 300 an inch. With the baseline
  // at 200 the same number counts as whole dots, hence 480.
  EXPECT_EQ((CPclFontDesc{.baseline_position = 200, .height = 200}.HeightDecipoints()), 480);
}

TEST(SoftFontCharacter, ImageIsWhatFollowsTheDescriptor) {
  const struct {
    // Byte 2 is 14 in each block, so format 4 has its image at 2 + 14 = 16, while a continuation
    // has it right after the first 2 bytes. An unknown format yields no image.
    int format, continuation;
    size_t image_offset;
  } cases[] = {{4, 0, 16}, {4, 1, 2}, {9, 0, 8}, {12, 0, 9}, {77, 0, 30}};
  for (const auto& row : cases) {
    const std::string block = Numbered(row.format << 8 | row.continuation, 14, 30);
    EXPECT_EQ(AsText(CPclCharDesc::Read(AsBytes(block)).image), block.substr(row.image_offset)) << row.format;
    EXPECT_TRUE(CPclCharDesc::Read(AsBytes(block).first(2)).image.empty());
  }
}

TEST(SoftFontCharacter, GlyphDataIsBoundedByItsSizeAndByTheBlock) {
  const std::string block = test::TrueTypeCharacter(0x0102, "outline");
  const CPclCharDesc character = CPclCharDesc::Read(AsBytes(block));
  EXPECT_EQ(character.glyph_id, 0x0102);
  EXPECT_EQ(AsText(character.glyph_data), "outline");
  EXPECT_TRUE(character.VerifyChecksum());
  EXPECT_EQ(AsText(CPclCharDesc::Read(AsBytes(block).first(11)).glyph_data), "out");
  // The size word counts bytes ahead of the glyph data too, so 3 leaves nothing for the outline.
  EXPECT_TRUE(CPclCharDesc::Read(AsBytes(test::WithWord(block, 4, 3))).glyph_data.empty());
}

}  // namespace
}  // namespace kvx
