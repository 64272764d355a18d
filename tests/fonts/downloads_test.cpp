/*
 * Sends soft fonts through the font layer as a job would and checks what is selected, measured,
 * catalogued and written to disk. SendHeader sets the current font id and SendChar adds to that
 * font, so the order of the calls decides where a character goes; both leave in change_ what tells
 * which selections are affected. ById selects a download by its id, and where it cannot be used a
 * resident font stands in, recognised here by a face name that starts with HPCOB.
 */
#include "fonts/downloads.h"

#include <gmock/gmock.h>

#include <random>

#include "fonts/catalogue/catalogue.h"
#include "fonts/download/converted_font.h"
#include "fonts/download/resolution_segment.h"
#include "fonts/font_layer.h"
#include "support/soft_fonts.h"

namespace kvx {
namespace {

using test::SoftFontHeader;
using ::testing::ElementsAre;
using ::testing::StartsWith;

class DownloadsTest : public test::FontLayerTest {
 protected:
  // As the job input hands a block over.
  static Bytes Consume(std::string_view data) {
    SetHostInput(AsBytes(data));
    return ReadJobInput(data.size());
  }

  void SendHeader(int font_id, const SoftFontHeader& header = {}) {
    SetDownloadFontId(font_id);
    // The text from Data() lives until the end of this statement, so the bytes last as long as the
    // call that reads them.
    change_ = DownloadFontHeader(Consume(header.Data()));
  }

  void SendChar(int code, std::string_view data) {
    SetDownloadCharCode(code);
    change_ = DownloadCharacter(Consume(data));
  }

  static std::string Dot(int advance) { return test::BitmapCharacter{.picture = "#\n", .advance = advance}.Data(); }
  static const ConvertedFont& DownloadOf(const FontSelection& s) { return *GetLoadedFont(s.handle)->key.download; }

  FontChange change_;
};

TEST_F(DownloadsTest, NewCharactersAreMeasuredWithoutConvertingAndJustAsTheyAreOnceConverted) {
  std::mt19937 random(7);
  test::TrueTypeBuilder truetype = {.units_per_em = 2048};
  for (int code = 1; code < 256; ++code) truetype.Add(code, test::BoxGlyph(0, 0, 9, 9), 3 + random() % 4000);
  const SoftFontHeader headers[] = {
      {}, {.format = 20, .dpi = 600}, {.font_type = 0}, test::TrueTypeHeader(truetype.Tables())};

  for (const SoftFontHeader& header : headers) {
    SendHeader(1, header);
    const FontSelection font = ById(1, {.symbol_set = 277, .height = 1130});
    std::vector<int32_t> before(256);
    for (uint16_t code = 1; code < 256; ++code) {
      const std::string glyph = test::TrueTypeCharacter(code, truetype.glyphs[code].data);
      SendChar(code, header.format == 15 ? glyph : Dot(1 + random() % 200));
      // The font was selected before it had characters. The assertion that follows makes sure the
      // width was found without a conversion.
      before[code] = LoadedFontEscapement(code, font.handle, 0);
      ASSERT_TRUE(DownloadOf(font).IsOutOfDate());
    }
    ConvertDownloadedFonts();
    // Without this, widths of 0 before and after the conversion would also pass.
    EXPECT_GT(before['A'], 0);
    for (uint16_t code = 1; code < 256; ++code) {
      ASSERT_EQ(LoadedFontEscapement(code, font.handle, 0), before[code]) << header.format << " " << code;
    }
  }
}

TEST_F(DownloadsTest, ASpaceSentToALoadedBitmapFontBecomesItsHmi) {
  SendHeader(1);
  EXPECT_EQ(ById(1).hmi, 720);
  SendChar(' ', Dot(15));
  // The advance of 15 dots becomes 360, 24 units a dot, in place of the 720 used while no space
  // had been sent.
  EXPECT_EQ(ById(1).hmi, 360);
}

TEST_F(DownloadsTest, AChangeAffectsTheSelectionsThatNameTheFontOrChoseIt) {
  SendHeader(1, {.typeface = 77});
  const FontSelection by_id = ById(1);
  const FontSelection chosen = Realised({.symbol_set = 277, .spacing = 1, .height = 1200, .typeface = 77});
  const FontSelection other = Realised({.symbol_set = 14, .pitch = 1000});
  // Makes sure that the attributes led to the download; otherwise the later check on this
  // selection would prove nothing.
  ASSERT_THAT(FaceOf(chosen), StartsWith("SAMPLE"));

  SendChar('A', Dot(9));
  EXPECT_TRUE(change_.Affects(by_id));
  SendHeader(2);
  EXPECT_FALSE(change_.Affects(by_id));
  change_ = FontControl(FontOperation::kDeleteAll);
  EXPECT_TRUE(change_.Affects(by_id));
  EXPECT_TRUE(change_.Affects(chosen));
  EXPECT_FALSE(change_.Affects(other));
}

TEST_F(DownloadsTest, AnUnboundFontIsCataloguedForEachSymbolSetButConvertedOnce) {
  SendHeader(1, {.symbol_set = kUnboundSymbolSet});
  const FontSelection roman8 = ById(1);
  const FontSelection latin1 = ById(1, {.symbol_set = 14});
  ById(1);
  // One entry for the unbound font and one for each of the two symbol sets; the repeated call adds
  // none.
  EXPECT_EQ(Catalogue().downloads.size(), 3u);
  EXPECT_EQ(&DownloadOf(roman8), &DownloadOf(latin1));

  change_ = FontControl(FontOperation::kDeleteFont);
  EXPECT_EQ(Catalogue().downloads.size(), 0u);
}

TEST_F(DownloadsTest, AnUnboundFontWhoseFaceIsGoneIsReportedOnceAndNotBoundAgain) {
  GetSettings().no_log = false;
  SendHeader(1, {.symbol_set = kUnboundSymbolSet});
  const std::string roman8 = FaceOf(ById(1));
  // The first entry is the unbound font itself, and under its new name no face is found for it.
  EditCatalogue().downloads.begin()->get()->name = "Gone";
  // The font bound before stands in, and the missing one is passed over before it is bound to another symbol set.
  EXPECT_EQ(FaceOf(ById(1, {.symbol_set = 14})), roman8);
  EXPECT_EQ(FaceOf(ById(1, {.symbol_set = 14})), roman8);
  EXPECT_EQ(Catalogue().downloads.size(), 2u);
  const std::string log = dir_.Read("kvx32.log");
  const std::string warning = "Font missing: 'Gone' - substitution will occur.";
  EXPECT_NE(log.find(warning), std::string::npos);
  // The first and the last place agree, so the warning was written once.
  EXPECT_EQ(log.find(warning), log.rfind(warning));
}

TEST_F(DownloadsTest, WithoutConversionADownloadIsTabledButNeverChosen) {
  GetSettings().convert_downloads = false;
  SendHeader(1, {.typeface = 77});
  SendChar('A', Dot(9));
  EXPECT_EQ(Catalogue().downloads.size(), 0u);
  FontSelection selection;
  // The selection is filled from the header alone, which needs no converted font.
  ASSERT_TRUE(SelectionFromDownload(selection, 1));
  EXPECT_EQ(selection.typeface, 77);
  EXPECT_THAT(FaceOf(ById(1)), StartsWith("HPCOB"));
  EXPECT_THAT(dir_.Names(), ElementsAre("map00000.tmp"));
}

TEST(ResolutionSegment, AUniversalBitmapHeaderBecomesAResolutionBitmapHeader) {
  const std::string header = test::UniversalBitmapHeader(600).Data();
  const std::optional<ByteVector> rewritten = ParseResolutionSegment(AsBytes(header));
  ASSERT_TRUE(rewritten);
  // The 64 header bytes plus two 16-bit resolutions. In the bytes checked below, 0x0044 is this
  // length, 0x14 is format 20 and 0x0258 is 600.
  ASSERT_EQ(rewritten->size(), 68u);
  EXPECT_EQ(ByteVector(rewritten->begin(), rewritten->begin() + 4), (ByteVector{0x00, 0x44, 0x14, 0x02}));
  EXPECT_EQ(ByteVector(rewritten->begin() + 64, rewritten->end()), (ByteVector{0x02, 0x58, 0x02, 0x58}));
  EXPECT_TRUE(std::ranges::equal(AsBytes(header).subspan(4, 60), Bytes(*rewritten).subspan(4, 60)));

  SoftFontHeader other_type = test::UniversalBitmapHeader(600);
  other_type.font_type = 2;
  SoftFontHeader odd_size = test::UniversalBitmapHeader(600);
  odd_size.segments = {{"BR", test::Words({600, 600, 0})}};
  // These get no result: one has another font type, one a resolution segment of three words
  // instead of two, and one is given no such segment.
  for (const SoftFontHeader& kept : {other_type, odd_size, SoftFontHeader{.format = 16, .font_type = 3}}) {
    EXPECT_FALSE(ParseResolutionSegment(AsBytes(kept.Data())));
  }
}

TEST_F(DownloadsTest, ADownloadNeverPassesForTheResidentFontOfItsName) {
  SendHeader(1, {.symbol_set = 9, .name = "Arial"});
  ById(1);
  const FontSelection arial = Realised({.symbol_set = 277, .spacing = 1, .height = 1200, .typeface = 16602});
  EXPECT_THAT(FaceOf(arial), StartsWith("HPCOB"));
}

TEST_F(DownloadsTest, FontsThatCannotBeConvertedAreSubstituted) {
  for (const int format : {5, 10, 15, 99}) {
    SendHeader(1, {.format = format});
    SendChar('A', Dot(9));
    EXPECT_THAT(FaceOf(ById(1)), StartsWith("HPCOB")) << format;
  }
  EXPECT_EQ(ErrorStatus(), 0);
}

TEST_F(DownloadsTest, AFaceGoesWithTheLastUseOfItsFont) {
  const size_t resident = GetFaceInfo().size();
  SendHeader(1);
  ById(1);
  SendHeader(1);
  const FontSelection current = ById(1);
  // The replaced version is still loaded for the page, so two faces exist. EndPageFonts is given
  // the current font to keep and lets the other go.
  EXPECT_EQ(GetFaceInfo().size(), resident + 2);
  EndPageFonts(current.handle, kNoFont);
  EXPECT_EQ(GetFaceInfo().size(), resident + 1);
  EndFontJob();
  EXPECT_EQ(GetFaceInfo().size(), resident);

  EXPECT_THAT(dir_.Names(), ElementsAre("map00000.tmp"));
  ShutdownFontLibrary();
  EXPECT_THAT(dir_.Names(), ElementsAre());
}

TEST_F(DownloadsTest, FontsThatAreToBeKeptGoToFilesOfTheirOwnUnlessTheJobIsAborted) {
  dir_.Write("sample.qx1", "the user's");
  CurrentJob().keep_converted_fonts = true;
  SendHeader(1);
  ById(1);
  // Starting a job without ending the one before counts as an abort, so the converted font is
  // dropped although it was to be kept.
  StartJob();
  EXPECT_THAT(dir_.Names(), ElementsAre("map00000.tmp", "sample.qx1"));

  SendHeader(1);
  ById(1);
  EndFontJob();
  // The number in the new name keeps the font apart from the sample.qx1 that is already there.
  EXPECT_THAT(dir_.Names(), ElementsAre("SAMPLE00.QX1", "map00000.tmp", "sample.qx1"));
  EXPECT_EQ(dir_.Read("sample.qx1"), "the user's");
}

TEST_F(DownloadsTest, AJobThatForcesEndlessConversionsIsStopped) {
  int rounds = 0;
  // The bound on the rounds ends the test if no error ever comes. Freeing the loaded fonts makes
  // each round convert anew.
  for (; ErrorStatus() == 0 && rounds < 10'000; ++rounds) {
    SendHeader(1);
    ById(1);
    FreeLoadedFonts();
  }
  EXPECT_GT(rounds, 1000);
  EXPECT_EQ(ErrorStatus(), kErrorReported | static_cast<uint16_t>(ErrorCode::kDocumentTooComplex));
}

}  // namespace
}  // namespace kvx
