#include <gmock/gmock.h>

#include <array>
#include <span>

#include "converter/softfont/bitmap_conversion.h"
#include "converter/softfont/font_converter.h"
#include "converter/softfont/font_index.h"
#include "converter/softfont/truetype_rebuild.h"
#include "converter/truetype/font.h"
#include "formats/qx1.h"
#include "runtime/settings.h"
#include "support/pcl_text.h"
#include "support/scratch_dir.h"
#include "support/soft_fonts.h"

namespace kvx {
namespace {

using test::BitmapCharacter;
using test::BoxGlyph;
using test::DownloadCharacter;
using test::DownloadHeader;
using test::SoftFontHeader;
using test::TrueTypeCharacter;
using test::TrueTypeHeader;
using test::WithWord;
using test::Words;

class SoftFontConversion : public testing::Test {
 protected:
  SoftFontConversion() {
    GetSettings().work_dir = dir_.path() + "/";
    ForgetFontIndex();
  }

  std::optional<std::string> Convert(PFontConverter& converter, const std::string& soft_font,
                                     const std::string& name = "Face", bool is_new = true,
                                     const std::string& destination = "OUT.QX1") {
    dir_.Write("in.sf", soft_font);
    std::optional<std::string> face_name = converter.Convert("in.sf", destination, name, is_new);
    file_ = face_name ? dir_.Read(destination) : "";
    return face_name;
  }

  TrueTypeFont Rebuild(const std::string& soft_font) {
    dir_.Write("in.sf", soft_font);
    EXPECT_TRUE(BuildTrueTypeFromSoftFont("in.sf", "out.ttf"));
    file_ = dir_.Read("out.ttf");
    return TrueTypeFont(AsBytes(file_));
  }

  template <typename Record>
  Record At(size_t offset) const {
    return ByteReader(AsBytes(file_), offset).Read<Record>();
  }
  template <size_t kCount>
  std::array<uint16_t, kCount> WordsAt(size_t offset) const {
    return At<std::array<uint16_t, kCount>>(offset);
  }
  uint16_t Typeface() const { return At<QX1FaceRecord>(54).typeface; }
  QX1BitmapSetHeader Set() const { return At<QX1BitmapSetHeader>(116); }
  int Advance(int code) const { return At<int16_t>(180 + 2 * (code - Set().first_code)); }
  size_t GlyphOffset(int code) const {
    return 116 + At<uint32_t>(180 + 2 * Set().glyph_count + 4 * (code - Set().first_code));
  }

  test::ScratchDir dir_;
  std::string file_;
};

// Glyph g is a box g wide that advances by 100 g.
test::TrueTypeBuilder NumberedGlyphs(int count) {
  test::TrueTypeBuilder font;
  for (int glyph = 1; glyph <= count; ++glyph) font.Add(glyph, BoxGlyph(0, 0, glyph, 9), 100 * glyph);
  return font;
}

std::string Glyphs(std::initializer_list<std::pair<int, int>> glyph_by_code) {
  std::string commands;
  for (const auto& [code, glyph] : glyph_by_code) {
    commands += DownloadCharacter(code, TrueTypeCharacter(glyph, BoxGlyph(0, 0, glyph, 9)));
  }
  return commands;
}

std::map<int, int> GlyphsByCode(const TrueTypeFont& font) {
  std::map<int, int> glyphs;
  for (int code = 0; code < 256; ++code) {
    if (const int glyph = font.GlyphForUnicode(0xF000 + code)) glyphs[code] = glyph;
  }
  return glyphs;
}

TEST_F(SoftFontConversion, BitmapFontFile) {
  const BitmapCharacter letter = {.picture = "#.#\n.#.\n", .left = -1, .top = 5, .advance = 7};
  ASSERT_EQ(Convert(BitmapFontConverter(), DownloadHeader(1, {.font_type = 0}) + DownloadCharacter(300, letter.Data()) +
                                               DownloadCharacter('A', letter.Data())),
            "Face");
  const auto header = At<QX1Header>(0);
  EXPECT_TRUE(header.IsAccepted());
  EXPECT_EQ(At<QX1Box>(18), (QX1Box{-1, -5, 30, 1}));
  EXPECT_EQ(At<QX1FaceRecord>(header.face_record_offset).Name(), "Face");
  EXPECT_EQ(+At<QX1SizeRecord>(header.size_record_offset).set_offset, 116u);
  EXPECT_EQ(+Set().set_length, file_.size() - 116);

  EXPECT_EQ(At<QX1Box>(GlyphOffset('A')), (QX1Box{-1, -5, 2, -3}));
  EXPECT_EQ(file_.substr(GlyphOffset('A') + 8, 2), "\x5F\xBF");
  EXPECT_EQ(At<QX1Box>(GlyphOffset('B')), QX1Box{});
  EXPECT_EQ((std::vector{Advance('A'), Advance('B'), Advance(' ')}), (std::vector{7, 0, 30}));
}

// Every field of the records that is the same in all converted bitmap fonts, word by word.
// A character without dots is stored like a missing one, but keeps its advance. A space without dots advances by its
// own width, rounded down, in a proportional font, and by the pitch otherwise.
TEST_F(SoftFontConversion, BlankCharactersAreStoredLikeMissingOnes) {
  const std::string blank = WithWord(BitmapCharacter{.picture = "", .advance = 10}.Data(), 14, 30);
  for (const bool proportional : {true, false}) {
    const SoftFontHeader header = {.font_type = 0, .proportional = proportional};
    ASSERT_TRUE(Convert(BitmapFontConverter(),
                        DownloadHeader(1, header) + DownloadCharacter(' ', blank) + DownloadCharacter('A', blank)));
    EXPECT_EQ(Advance(' '), proportional ? 7 : 30);
    EXPECT_EQ(At<QX1Box>(GlyphOffset(' ')), (QX1Box{0, 0, static_cast<int16_t>(Advance(' ')), 0}));
    EXPECT_EQ(Advance('A'), 8);
    EXPECT_EQ(At<QX1Box>(GlyphOffset('A')), QX1Box{});
    EXPECT_EQ(GlyphOffset('B') - GlyphOffset('A'), 10u);
  }
}

TEST_F(SoftFontConversion, BitmapFontRecordsCarryTheirFixedValues) {
  ASSERT_TRUE(Convert(BitmapFontConverter(), DownloadHeader(1, {.font_type = 0})));
  using testing::ElementsAre;
  using testing::ElementsAreArray;
  const auto header = WordsAt<27>(0);
  EXPECT_THAT(std::span(header).first(9), ElementsAre(0x7ABD, 0x0100, 1, 0, 1000, 1, 1, 32, 96));
  EXPECT_THAT(std::span(header).subspan(13), ElementsAre(0x4498, 0x0204, 54, 46, 100, 16, 0, 0, 0, 0, 0, 0, 0, 0));

  const auto face = WordsAt<23>(54);
  EXPECT_THAT(std::span(face).subspan(1, 5), ElementsAre(0x6400, 0x0F00, 0xF805, 0x141E, 0));
  EXPECT_THAT(std::span(face).subspan(20), ElementsAre(0x0108, 0, 0x1000));
  EXPECT_THAT(WordsAt<8>(100), ElementsAre(0, 116, 0, 0, 100, 0, 0, 64));

  const auto set = WordsAt<32>(116);
  EXPECT_THAT(std::span(set).first(1), ElementsAre(0x0101));
  EXPECT_THAT(std::span(set).subspan(3, 8), ElementsAre(32, 96, 300, 300, 0x0404, 0x4498, 0, 0));
  EXPECT_THAT(std::span(set).subspan(11, 4), ElementsAreArray(std::span(header).subspan(9, 4)));
  EXPECT_THAT(std::span(set).subspan(15),
              ElementsAre(0, 250, 250, 250, 64, 0, 0, 0, 64 + 2 * 96, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(SoftFontConversion, BitmapCodeRangeAndResolution) {
  const std::pair<SoftFontHeader, std::vector<int>> cases[] = {
      {{.font_type = 0}, {32, 96, 300}},
      {{.format = 20, .font_type = 1, .dpi = 600}, {32, 224, 600}},
      {{.format = 20, .font_type = 2, .dpi = 3000}, {0, 256, 300}},
      {{.format = 20, .font_type = 9, .dpi = 0}, {0, 256, 300}},
  };
  for (const auto& [header, expected] : cases) {
    ASSERT_TRUE(Convert(BitmapFontConverter(), DownloadHeader(1, header)));
    EXPECT_EQ((std::vector<int>{Set().first_code, Set().glyph_count, Set().y_dpi}), expected);
  }
}

TEST_F(SoftFontConversion, CompressedRowsStayInProportionToTheFile) {
  std::string vast = Words({0x0400, 0x0E02, 0, 0, 0, 2040, 2048, 40});
  for (int i = 0; i < 8; ++i) vast += std::string(9, '\xFF');
  std::string font = DownloadHeader(1, {});
  for (int code = 0; code < 255; ++code) font += DownloadCharacter(code, vast);
  ASSERT_TRUE(Convert(BitmapFontConverter(), font + DownloadCharacter(255, BitmapCharacter{"#\n"}.Data())));
  EXPECT_LT(file_.size(), 4u << 20);
  EXPECT_EQ(At<QX1Box>(GlyphOffset(255)), (QX1Box{0, 0, 1, 1}));
}

TEST_F(SoftFontConversion, FacesGetNamesAndNumbersOfTheirOwn) {
  const std::string bitmap = DownloadHeader(1, {});
  const std::string truetype = DownloadHeader(1, TrueTypeHeader(NumberedGlyphs(1).Tables()));
  const auto expect = [&](const std::optional<std::string>& face_name, const char* name, int typeface) {
    EXPECT_EQ(face_name, name);
    EXPECT_EQ(At<QX1FaceRecord>(54).Name(), name);
    EXPECT_EQ(Typeface(), typeface);
  };
  expect(Convert(BitmapFontConverter(), bitmap, "%s", true, "A.QX1"), "%s", 100);
  EXPECT_FALSE(Convert(TrueTypeFontConverter(), bitmap, "%s", true, "B.QX1"));
  expect(Convert(TrueTypeFontConverter(), truetype, "%s", true, "B.QX1"), "%s000", 101);
  expect(Convert(BitmapFontConverter(), bitmap, "%s", false, "A.QX1"), "%s", 100);

  // A font that appears between jobs.
  dir_.Write("C.QX1", test::WithWord(file_, 54, 102 << 8).replace(66, 5, "%s001"));
  ForgetFontIndex();
  expect(Convert(BitmapFontConverter(), bitmap, "%s", true, "D.QX1"), "%s002", 103);
  RemoveFromFontIndex("%s000");
  expect(Convert(BitmapFontConverter(), bitmap, "%s", true, "B.QX1"), "%s000", 101);
}

TEST_F(SoftFontConversion, AFailureLeavesNoFile) {
  for (const char* tag : {"head", "hhea", "maxp"}) {
    test::SfntTables tables = NumberedGlyphs(1).Tables();
    tables[tag].resize(20);
    dir_.Write("OUT.QX1", "an earlier conversion");
    EXPECT_FALSE(Convert(TrueTypeFontConverter(), DownloadHeader(1, TrueTypeHeader(tables)) + Glyphs({{65, 1}})));
    EXPECT_THAT(dir_.Names(), testing::ElementsAre("in.sf"));
  }
  std::filesystem::create_directories(dir_.path() + "/OUT.QX1/taken");
  EXPECT_FALSE(Convert(BitmapFontConverter(), DownloadHeader(1, {})));
}

TEST_F(SoftFontConversion, BitmapRequestsStopAtTheFirstThatFailsAndSayWhy) {
  dir_.Write("in.sf", DownloadHeader(1, {}));
  std::filesystem::create_directories(dir_.path() + "/TAKEN.QX1/dir");
  const auto result = [](std::vector<SfpConvertRequest> requests) {
    const SfpConvertResult code = ConvertBitmapSoftFonts(requests);
    return std::pair(static_cast<int>(code), SfpConvertResultText(static_cast<uint16_t>(code)));
  };
  EXPECT_EQ(result({{"in.sf", "A.QX1", "A"}, {"in.sf", "B.QX1", "B"}}), std::pair(0, std::string_view("No error.")));
  EXPECT_EQ(result({{"in.sf", "C.QX1", "C"}, {"none.sf", "D.QX1", "D"}, {"in.sf", "E.QX1", "E"}}),
            std::pair(1, std::string_view("Can't open source file.")));
  EXPECT_EQ(result({{"in.sf", "TAKEN.QX1", "T"}}), std::pair(2, std::string_view("Can't open dest. file.")));
  EXPECT_THAT(dir_.Names(), testing::IsSupersetOf({"A.QX1", "B.QX1", "C.QX1"}));
  EXPECT_THAT(dir_.Names(), testing::Not(testing::Contains("E.QX1")));
  EXPECT_EQ(SfpConvertResultText(4), "Exception caught.");
  EXPECT_EQ(SfpConvertResultText(5), "");
}

TEST(QX1FontIndex, NamesStayUniqueHoweverLongOrMany) {
  QX1FontIndex index;
  const std::string long_name = "abcdefghijklmnopqrstuvwxyz";
  index.Add(100, long_name);
  EXPECT_EQ(index.MakeUniqueName(long_name), "abcdefghijklmnopqrstuvw000");
  for (int i = 0; i <= 1000; ++i) index.Add(index.NextFreeId(), index.MakeUniqueName("Page"));
  EXPECT_EQ(index.MakeUniqueName("Page"), "Page1000");
  EXPECT_EQ(index.NextFreeId(), 1102);
}

TEST_F(SoftFontConversion, BoundCodesMapToTheirGlyphs) {
  const TrueTypeFont font =
      Rebuild(DownloadHeader(1, TrueTypeHeader(NumberedGlyphs(6).Tables())) +
              Glyphs({{0, 1}, {1, 2}, {65, 1}, {65, 3}, {66, 2}, {70, 4}, {71, 1}, {80, 7}, {255, 4}, {0xFFFF, 5}}));
  EXPECT_EQ(GlyphsByCode(font), (std::map<int, int>{{0, 1}, {1, 2}, {65, 3}, {66, 2}, {70, 4}, {71, 1}, {255, 4}}));
  EXPECT_EQ(font.character_map().CmapLookupFormat0('A'), 3);
  EXPECT_EQ(font.Outline(5).points.size(), 4u);
  EXPECT_TRUE(font.Outline(6).points.empty());
}

TEST_F(SoftFontConversion, UnboundCharactersMapThroughASymbolSet) {
  SoftFontHeader header = TrueTypeHeader(NumberedGlyphs(3).Tables(), 16);
  header.font_type = 11;
  const std::string by_unicode = DownloadHeader(1, header) + Glyphs({{'A', 1}, {0x2020, 2}, {0xFFFF, 3}});
  EXPECT_EQ(GlyphsByCode(Rebuild(by_unicode)), (std::map<int, int>{{'A', 1}, {0x86, 2}}));

  const std::string set = test::Block("(f", Words({20, 0, 0x0301, 40, 43, 0, 0, 0, 0, 0, 0x2020, 0xFFFF, 'A', 0x2020}));
  EXPECT_EQ(GlyphsByCode(Rebuild(by_unicode + set)), (std::map<int, int>{{40, 2}, {42, 1}, {43, 2}}));

  header.font_type = 10;
  EXPECT_EQ(GlyphsByCode(Rebuild(DownloadHeader(1, header) + Glyphs({{34, 1}, {312, 2}}))),
            (std::map<int, int>{{'A', 1}, {0x86, 2}}));
}

TEST_F(SoftFontConversion, AbsentMetricsAreZero) {
  const struct {
    int long_metrics;
    size_t hmtx_bytes;
    std::vector<int> advances;
  } cases[] = {{4, 16, {100, 200, 300}}, {3, 14, {100, 200, 200}}, {900, 12, {100, 200, 0}}, {0, 0, {0, 0, 0}}};
  for (const auto& row : cases) {
    test::SfntTables tables = NumberedGlyphs(3).Tables();
    tables["hhea"] = test::WithWord(tables["hhea"], 34, row.long_metrics);
    tables["hmtx"].resize(row.hmtx_bytes);
    const TrueTypeFont font = Rebuild(DownloadHeader(1, TrueTypeHeader(tables)) + Glyphs({{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ((std::vector<int>{font.Advance(1), font.Advance(2), font.Advance(3)}), row.advances);
  }
}

TEST_F(SoftFontConversion, TablesOfTheWholeFontGiveWayToWhatWasDownloaded) {
  SoftFontHeader header = {.format = 15, .segments = {{"GT", NumberedGlyphs(3).File()}}};
  const TrueTypeFont font = Rebuild(DownloadHeader(1, header) + Glyphs({{65, 2}}));
  EXPECT_EQ(GlyphsByCode(font), (std::map<int, int>{{65, 2}}));
  EXPECT_TRUE(font.Outline(1).points.empty());
  EXPECT_EQ(font.Outline(2).points.size(), 4u);
}

TEST_F(SoftFontConversion, GlobalTablesMayComeInSeveralSegments) {
  const test::SfntTables whole = NumberedGlyphs(2).Tables();
  test::SfntTables wider = NumberedGlyphs(2).Tables();
  wider["hmtx"] = test::WithWord(wider["hmtx"], 4, 150);
  const auto only = [](const test::SfntTables& from, std::initializer_list<const char*> tags) {
    test::SfntTables tables;
    for (const char* tag : tags) tables[tag] = from.at(tag);
    return test::SfntFile(tables);
  };
  const SoftFontHeader header = {
      .format = 15,
      .segments = {
          {"GT", only(whole, {"head", "hhea", "hmtx"})}, {"CP", "between"}, {"GT", only(wider, {"maxp", "hmtx"})}}};
  const TrueTypeFont font = Rebuild(DownloadHeader(1, header) + Glyphs({{65, 1}, {66, 2}}));
  EXPECT_EQ(GlyphsByCode(font), (std::map<int, int>{{65, 1}, {66, 2}}));
  EXPECT_EQ(font.Advance(1), 150);
  EXPECT_EQ(font.Advance(2), 200);
}

TEST_F(SoftFontConversion, ARebuiltFontHasNamesWhateverItsHeaderSays) {
  const struct {
    const char* name;
    int stroke_weight, style;
    const char* full_name;
  } cases[] = {
      {"Old Face", 3, 1, "Old Face Bold Italic"}, {"    ", -1, 0, "NoNam Regular"}, {"", 99, 0, "NoNam Regular"}};
  for (const auto& row : cases) {
    SoftFontHeader header = TrueTypeHeader(NumberedGlyphs(1).Tables());
    header.name = row.name;
    header.stroke_weight = row.stroke_weight;
    header.style = row.style;
    const TrueTypeFont font = Rebuild(DownloadHeader(1, header));
    EXPECT_THAT(AsText(font.directory().Require("name")), testing::HasSubstr(row.full_name));
    EXPECT_EQ(font.directory().Require("OS/2").size(), 86u);
    EXPECT_EQ(font.os2()->first_char_index, 0xF000);
    EXPECT_EQ(font.post()->underline_thickness, 50);
  }
}

// The texts of a 'name' table by platform and name ID, each UTF-16 unit taken as one byte.
std::map<std::pair<int, int>, std::string> NameStrings(Bytes table) {
  std::map<std::pair<int, int>, std::string> texts;
  ByteReader header(table, 2);
  const int count = header.U16BE();
  const size_t strings = header.U16BE();
  for (int i = 0; i < count; ++i) {
    const int platform = header.U16BE();
    header.Skip(4);  // encoding and language
    const int id = header.U16BE();
    const size_t length = header.U16BE();
    ByteReader text(table, strings + header.U16BE());
    std::string& found = texts[{platform, id}];
    for (size_t n = platform == 3 ? length / 2 : length; n > 0; --n)
      found += static_cast<char>(platform == 3 ? text.U16BE() : text.U8());
  }
  return texts;
}

TEST_F(SoftFontConversion, RebuiltTablesDescribeTheHeader) {
  const std::string glyphs = Glyphs({{1, 1}, {2, 2}, {3, 3}});
  const TrueTypeFont font = Rebuild(DownloadHeader(1, TrueTypeHeader(NumberedGlyphs(3).Tables())) + glyphs);
  // Four glyphs with .notdef, whose advances 0, 100, 200 and 300 average 150; an em of 1000 from -250 to 1000.
  EXPECT_EQ(AsText(font.directory().Require("OS/2")),
            Words({1, 150, 500, 5, 4, 500, 500, 0, 250, 500, 500, 0, 250, 50, 333, 0x0100}) + std::string(26, '\0') +
                "korv" + Words({64, 0xF000, 0xF0FF, 1000, -250, 0, 1000, 250}) + std::string(8, '\0'));
  EXPECT_EQ(AsText(font.directory().Require("post")),
            Words({2, 0, 0, 0, 100, 50, 0, 0}) + std::string(16, '\0') + Words({4, 0, 0, 0, 0}));

  const struct {
    int stroke_weight, width_type, style, serif_style;
    bool proportional;
    int weight_class, width_class, selection, family_class;
    uint32_t italic_angle, fixed_pitch;
  } cases[] = {
      {-7, -5, 0, 0x40, true, 100, 1, 64, 0x0800, 0, 0}, {-5, -4, 1, 0x3F, false, 100, 2, 1, 0x0100, 0xFFF1FFFF, 1},
      {-4, -3, 2, 0, true, 200, 3, 64, 0x0100, 0, 0},    {-3, -2, 0, 0, true, 300, 4, 64, 0x0100, 0, 0},
      {-2, -1, 0, 0, true, 300, 5, 64, 0x0100, 0, 0},    {-1, 1, 0, 0, true, 400, 5, 64, 0x0100, 0, 0},
      {1, 2, 0, 0, true, 600, 6, 32, 0x0100, 0, 0},      {2, 3, 0x21, 0xC0, true, 600, 8, 33, 0x0800, 0xFFF1FFFF, 0},
      {3, 4, 0, 0, true, 700, 5, 32, 0x0100, 0, 0},      {4, -6, 0, 0, true, 800, 5, 32, 0x0100, 0, 0},
      {5, 0, 0, 0, true, 900, 5, 32, 0x0100, 0, 0},      {7, 0, 0, 0, true, 900, 5, 32, 0x0100, 0, 0},
      {8, 0, 0, 0, true, 400, 5, 32, 0x0100, 0, 0},      {-8, 0, 0, 0, true, 400, 5, 64, 0x0100, 0, 0},
  };
  for (const auto& row : cases) {
    SoftFontHeader header = TrueTypeHeader(NumberedGlyphs(3).Tables());
    header.stroke_weight = row.stroke_weight;
    header.width_type = row.width_type;
    header.style = row.style;
    header.serif_style = row.serif_style;
    header.proportional = row.proportional;
    const TrueTypeFont rebuilt = Rebuild(DownloadHeader(1, header) + glyphs);
    const Bytes os2 = rebuilt.directory().Require("OS/2");
    const Bytes post = rebuilt.directory().Require("post");
    EXPECT_EQ((std::array{ByteReader(os2, 4).U16BE(), ByteReader(os2, 6).U16BE(), ByteReader(os2, 62).U16BE(),
                          ByteReader(os2, 30).U16BE()}),
              (std::array<uint16_t, 4>{static_cast<uint16_t>(row.weight_class), static_cast<uint16_t>(row.width_class),
                                       static_cast<uint16_t>(row.selection), static_cast<uint16_t>(row.family_class)}))
        << "stroke weight " << row.stroke_weight << ", width type " << row.width_type;
    EXPECT_EQ(ByteReader(post, 4).U32BE(), row.italic_angle);
    EXPECT_EQ(ByteReader(post, 12).U32BE(), row.fixed_pitch);
  }
}

TEST_F(SoftFontConversion, OnlyCharactersCountTowardsTheAverageAdvance) {
  // Of four glyphs advancing by 0, 100, 200 and 300; glyph 3 also comes as a part of others.
  const std::pair<std::string, int> cases[] = {
      {Glyphs({{1, 1}, {2, 2}, {0xFFFF, 3}}), 75},
      {Glyphs({{1, 1}, {2, 2}, {0xFFFF, 3}, {67, 3}}), 150},
      {Glyphs({{1, 1}, {2, 2}, {67, 3}, {0xFFFF, 3}}), 150},
  };
  for (const auto& [glyphs, average] : cases) {
    const TrueTypeFont font = Rebuild(DownloadHeader(1, TrueTypeHeader(NumberedGlyphs(3).Tables())) + glyphs);
    EXPECT_EQ(ByteReader(font.directory().Require("OS/2"), 2).U16BE(), average);
    EXPECT_EQ(font.Advance(3), 300);
  }
}

TEST_F(SoftFontConversion, RebuiltNamesFollowTheirTemplates) {
  SoftFontHeader header = TrueTypeHeader(NumberedGlyphs(1).Tables());
  header.name = "Old Face";
  header.stroke_weight = -4;
  header.segments.emplace_back("CP", std::string("(c) Maker\0rest", 14));
  const TrueTypeFont font = Rebuild(DownloadHeader(1, header));
  const std::map<std::pair<int, int>, std::string> texts = NameStrings(font.directory().Require("name"));
  const std::string expected[] = {"(c) Maker",
                                  "Old Face",
                                  "Extra Light ",
                                  "QUENDRIL:Old Face Extra Light :KORVALEX",
                                  "Old Face Extra Light ",
                                  "Converted from in.sf by QUENDRIL",
                                  "OldFace-ExtraLight"};
  ASSERT_EQ(texts.size(), 14u);
  for (int id = 0; id < 7; ++id) {
    EXPECT_EQ(texts.at({1, id}), expected[id]);
    EXPECT_EQ(texts.at({3, id}), expected[id]);
  }
}

TEST_F(SoftFontConversion, RebuiltFileListsItsTablesInOrder) {
  test::SfntTables tables = NumberedGlyphs(2).Tables();
  Rebuild(DownloadHeader(1, TrueTypeHeader(tables)) + Glyphs({{1, 1}}));
  EXPECT_EQ(Words({1, 0, 10, 128, 3, 32}), file_.substr(0, 12));
  std::vector<std::string> tags;
  std::map<std::string, uint32_t> offsets;
  for (ByteReader entry(AsBytes(file_), 12); tags.size() < 10;) {
    const std::string tag(AsText(entry.Take(4)));
    const uint32_t checksum = entry.U32BE();
    const uint32_t offset = entry.U32BE();
    const uint32_t length = entry.U32BE();
    tags.push_back(tag);
    offsets[tag] = offset;
    EXPECT_EQ(offset % 4, 0u) << tag;
    uint32_t sum = 0;
    for (ByteReader words(AsBytes(file_), offset); words.position() < offset + length;) sum += words.U32BE();
    EXPECT_EQ(checksum, sum) << tag;
  }
  EXPECT_EQ(tags,
            (std::vector<std::string>{"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"}));
  EXPECT_EQ(file_.substr(12 + 16 * 10, 220 - 12 - 16 * 10), std::string(220 - 12 - 16 * 10, '\0'));
  EXPECT_EQ(offsets["glyf"], 220u);
  EXPECT_LT(offsets["cmap"], offsets["OS/2"]);
  EXPECT_GT(offsets["cmap"], offsets["glyf"]);
}

TEST_F(SoftFontConversion, ARebuiltFontWithoutGlyphsAnnouncesNoCodes) {
  test::SfntTables tables = NumberedGlyphs(1).Tables();
  tables["maxp"] = test::WithWord(tables["maxp"], 4, 0);
  const TrueTypeFont font = Rebuild(DownloadHeader(1, TrueTypeHeader(tables)));
  EXPECT_EQ(font.os2()->first_char_index, 0);
  EXPECT_EQ(font.os2()->last_char_index, 0);
}

}  // namespace
}  // namespace kvx
