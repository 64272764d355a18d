/*
 * Checks the table that remembers downloaded fonts by their place in the job input. Offsets act as
 * the clock: a version of a font holds from the offset where it was created until a later one with
 * the same id replaces it or it is ended, and its characters are noted with code, length and
 * offset. From these notes the table finds a version, saves and restores itself, and lists the
 * blocks to send again.
 */
#include "fonts/download/download_table.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"
#include "runtime/limits.h"
#include "support/soft_fonts.h"

namespace kvx {
namespace {

CDlFontRec Record(uint16_t font_id, InputOffset offset, const test::SoftFontHeader& header = {}) {
  return {.header = CPclFontDesc::Read(AsBytes(header.Data()), font_id), .created_at = offset};
}

TEST(DownloadTableTest, FindsTheVersionThatWasValidAtAnOffset) {
  CDlFontTable table;
  for (const InputOffset offset : {100, 900, 900}) table.Add(Record(5, offset));
  table.Add(Record(6, 950)).permanent = true;
  table.Add(Record(7, 1000));
  // Five were added, but the second font 5 at 900 takes the place of the first, which would not be
  // valid at any offset.
  EXPECT_EQ(table.records().size(), 4u);
  EXPECT_EQ(table.Find(5, 99), nullptr);
  EXPECT_EQ(table.Find(5, 899)->created_at, 100);
  EXPECT_EQ(table.Find(5, 900)->created_at, 900);

  table.EndAllAt(1000, false);
  // Both versions of font 5 go. Font 6 is permanent and font 7 was created at the very offset of
  // the ending, so they stay until the next one, which includes permanent fonts.
  EXPECT_EQ(table.RemoveEnded(1000), (std::vector<uint16_t>{5, 5}));
  table.EndAllAt(1001, true);
  EXPECT_EQ(table.RemoveEnded(1001), (std::vector<uint16_t>{6, 7}));
}

TEST(DownloadTableTest, AHeaderBecomesACatalogueEntry) {
  const FontTraits bitmap = {5, 4101, 1, 1000, 120, -2, 1, FontType::kBitmap, 277, 1000};
  EXPECT_TRUE(Record(5, 0, {.style = 5, .stroke_weight = -2, .typeface = 4101}).GetAvailDlFont().IsEqual(bitmap));
  const FontTraits truetype = {.font_id = 5, .spacing = 1, .type = FontType::kTrueType, .symbol_set = 277};
  EXPECT_TRUE(Record(5, 0, {.format = 15}).GetAvailDlFont().IsEqual(truetype));

  EXPECT_EQ(Record(5, 0, {.name = "A%B  "}).BaseName(), "A_B");
  EXPECT_EQ(Record(5, 0, {.name = "    "}).BaseName(), "NoNam");
}

// Every download takes some bytes of the job, so only macros that download again and again can pass the limit.
TEST(DownloadTableTest, ReferencesBeyondWhatTheJobCouldHaveSentStopItAsTooComplex) {
  CDlFontRec record = Record(5, 0);
  // Runs once more than the limit; the last reference is reported and not stored.
  for (uint32_t code = 0; code <= limits::kDownloadRefs; ++code) record.AddCharRef({.code = 1, .offset = code});
  EXPECT_EQ(record.characters.size(), limits::kDownloadRefs);
  EXPECT_TRUE(record.repeated_code);
  EXPECT_EQ(ReportedErrorText(), "Document too complex");
  SetErrorStatus(0);
}

TEST(DownloadTableTest, SurvivesItsStream) {
  CDlFontTable table;
  table.Add(Record(5, 10, {.format = 16, .segments = {{"CP", "mine"}}}));
  CDlFontRec& second = table.Add(Record(5, 200));
  second.AddCharRef({65, 20, 300});
  second.AddCharRef({65, 30, 400});
  const ByteVector stream = table.Save().value();

  CDlFontTable restored = CDlFontTable::Restore(stream).value();
  EXPECT_EQ(restored.Save(), stream);
  EXPECT_EQ(restored.Find(5, 199)->header.segment_list.segments.size(), 1u);
  EXPECT_EQ(restored.Find(5, 200)->characters, second.characters);
  EXPECT_TRUE(restored.Find(5, 200)->repeated_code);
  EXPECT_FALSE(CDlFontTable::Restore(Bytes(stream).first(stream.size() - 1)));

  // A length of 70000 does not fit 16 bits and makes the whole save fail.
  second.AddCharRef({66, 70'000, 500});
  EXPECT_FALSE(table.Save());
}

TEST(DownloadTableTest, AVersionIsReemittedAsItWasAtAnOffset) {
  CDlFontTable table;
  CDlFontRec& font = table.Add(Record(5, 10, {.symbol_set = 341}));
  font.AddCharRef({65, 100, 12});
  font.AddCharRef({66, 5, 300});
  font.AddCharRef({65, 100, 500});
  for (const auto& [code, offset] : {std::pair(341, 20), std::pair(14, 30), std::pair(341, 400)}) {
    table.AddSymbolSetRef({static_cast<uint16_t>(code), 18, offset});
  }

  using enum ReemittedBlock::Kind;
  // Blocks count only if they came before the offset, so the symbol set sent at 400 itself is left
  // out and the one from 20 is used. The one with code 14 is passed over, as the font's own is
  // 341.
  EXPECT_EQ(table.ReemissionOf(font, 400),
            (std::vector<ReemittedBlock>{{kSymbolSet, 0}, {kCharacter, 0}, {kCharacter, 1}}));
  // Character 65 is sent twice, in the old order, although its second version replaces the first.
  EXPECT_EQ(table.ReemissionOf(font, 501),
            (std::vector<ReemittedBlock>{{kSymbolSet, 2}, {kCharacter, 0}, {kCharacter, 1}, {kCharacter, 2}}));
  EXPECT_EQ(table.ReemissionOf(font, 12), (std::vector<ReemittedBlock>{}));
  // Eight fixed characters of the two escape sequences, the digits of the code 65 and of the
  // length 100, then the data.
  EXPECT_EQ(font.characters[0].ResentByteLength(), 8u + 2 + 3 + 100);
  EXPECT_EQ(font.characters[1].ResentByteLength(), 8u + 2 + 1 + 5);
}

}  // namespace
}  // namespace kvx
