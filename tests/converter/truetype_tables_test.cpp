// The tables of a TrueType font other than its outlines, and what holds them.
#include <gmock/gmock.h>

#include <random>
#include <tuple>
#include <utility>

#include "converter/callback.h"
#include "converter/font_probes.h"
#include "converter/truetype/conversion.h"
#include "converter/truetype/font_to_qx1.h"
#include "converter/truetype/names.h"
#include "converter/truetype/numbers.h"
#include "converter/truetype/qx1_writer.h"
#include "converter/truetype/resource_fork.h"
#include "runtime/settings.h"
#include "support/scratch_dir.h"
#include "support/truetype_builder.h"

namespace kvx {
namespace {

using namespace test;

TEST(TrueTypeCmap, LastSegmentedSubtableCounts) {
  // Codes 65 to 68 go through a glyph array of three entries, with a delta of 10.
  const std::string with_array = Words({4, 38, 0, 4, 0, 0, 0, 68, 0xFFFF, 0, 65, 0xFFFF, 10, 1, 4, 0, 7, 0, 0xFFFF});
  const std::string table = CmapTable({CmapFormat4({{64, 5}}), with_array, Words({12, 0, 0x1234})});
  const CharacterMap map(AsBytes(table));

  const std::pair<uint32_t, uint16_t> cases[] = {{64, 0}, {65, 17}, {66, 0}, {67, 9}, {68, 0}, {69, 0}, {0x10041, 0}};
  for (const auto& [code, glyph] : cases) EXPECT_EQ(map.CmapLookupFormat4(code), glyph) << code;
  EXPECT_EQ(map.NextMappedCode(65), 67);
  EXPECT_EQ(map.NextMappedCode(67), std::nullopt);
}

TEST(TrueTypeCmap, ByteSubtablesServeMacintoshCodesOnly) {
  const std::string format0 = CmapTable({Words({0, 10, 0, 0x0001, 0x0203})});
  const std::string format6 = CmapTable({Words({6, 14, 0, 3, 2, 300, 301})});
  EXPECT_EQ(CharacterMap(AsBytes(format0)).CmapLookupFormat4(3), 0);
  EXPECT_EQ(CharacterMap(AsBytes(format0)).GlyphForNameTableRow('A', 3), 3);
  const std::pair<uint16_t, uint16_t> cases[] = {{2, 0}, {3, 300}, {4, 301}, {5, 0}};
  for (const auto& [code, glyph] : cases)
    EXPECT_EQ(CharacterMap(AsBytes(format6)).GlyphForNameTableRow(0, code), glyph);
}

TEST(TrueTypeCmap, CodesMeanWhatTheWindowsCodePageSaysUnlessInGlyphOrder) {
  const std::tuple<uint16_t, bool, uint16_t> cases[] = {
      {'A', false, 'A'},   {0x80, false, 0x80},   {0x92, false, 0x2019},   {0x9F, false, 0x178},
      {0xFF, false, 0xFF}, {0x100, false, 0x100}, {0x2019, false, 0x2019}, {0x92, true, 0x92},
  };
  for (const auto& [code, glyph_order, unicode] : cases) EXPECT_EQ(CodeToUnicode(code, glyph_order), unicode) << code;
}

TEST(TrueTypeNames, AreReadUntilAllThreeAreKnown) {
  const std::string file = SfntFile({{"name", NameTable({{0, 1, u"other platform"},
                                                         {3, 0, u"\u0141icence"},
                                                         {3, 1, u"First"},
                                                         {3, 1, u"\u0141\u00F3d  "},
                                                         {1, 2, u"  "},
                                                         {1, 4, std::u16string(40, u'x')},
                                                         {1, 2, u"Bold"},
                                                         {1, 1, u"Too late"}})}});
  const SfntDirectory directory(AsBytes(file));
  const TrueTypeNames names = ReadTrueTypeNames(directory);
  EXPECT_EQ(FormatFamilyStyleName(names), "_\363d-Bold");
  EXPECT_EQ(names.full, std::string(30, 'x'));
  EXPECT_EQ(ReadCopyright(directory), "Aicence");
}

TEST(TrueTypeMetrics, RepeatTheLastAdvanceAndAreZeroBeyondAShortTable) {
  TrueTypeBuilder builder;
  for (const int advance : {601, 602, 603}) builder.Add('A', "", advance);
  const auto advances = [&](int metric_count, size_t table_bytes) {
    SfntTables tables = builder.Tables();
    tables["hhea"] = WithWord(tables["hhea"], 34, metric_count);
    tables["hmtx"].resize(table_bytes);
    const std::string file = SfntFile(tables);
    const TrueTypeFont font(AsBytes(file));
    return std::vector<int>{font.Advance(1), font.Advance(2), font.Advance(3), font.Advance(4)};
  };
  EXPECT_THAT(advances(3, 14), testing::ElementsAre(601, 602, 602, 602));
  EXPECT_THAT(advances(9, 16), testing::ElementsAre(601, 602, 603, 603));
  EXPECT_THAT(advances(4, 8), testing::ElementsAre(601, 0, 0, 0));
  EXPECT_THAT(advances(0, 16), testing::Each(0));
}

TEST(TrueTypeNumbers, FixedPointSurvivesTheRoundTrip) {
  for (const int16_t value : {0, 1, 0x2000, 0x4000, -0x2000, -0x8000}) {
    EXPECT_EQ(DoubleToF2Dot14(F2Dot14ToDouble(value)), value);
    EXPECT_EQ(DoubleTo26Dot6(F26Dot6ToDouble(value)), value);
  }
}

TEST(ResourceFork, FindsThePiecesOfAPostScriptFont) {
  const std::string fork = ResourceFork("POST", {Words({0x0100}) + "%!", Words({0x0200}) + "abc", Words({0x0500})});
  std::string pieces;
  for (auto piece = FindPostResourceOffset(AsBytes(fork)); piece;
       piece = NextPostResourceOffset(AsBytes(fork), *piece)) {
    pieces += fork.substr(piece->offset, piece->length);
  }
  EXPECT_EQ(pieces, "%!abc");

  EXPECT_EQ(DetectType1Font(AsBytes(fork)), Type1Form::kResourceFork);
  EXPECT_EQ(DetectType1Font(AsBytes("%!FontType1")), Type1Form::kText);
  EXPECT_EQ(DetectType1Font(AsBytes(Words({0x8001, 0, 0}) + "%!FontType1")), Type1Form::kSegmented);
  EXPECT_EQ(DetectType1Font(AsBytes(TrueTypeBuilder().File())), Type1Form::kNone);
}

TEST(TrueTypeToQX1, GlyphOrderListsItsUnicodeValues) {
  const ScopedConverterCallback quiet(nullptr);
  TrueTypeBuilder builder{.mac_style = 1};
  for (const int unicode : {'a', 'b', 'd', 'z'}) builder.Add(unicode, "");
  SfntTables tables = builder.Tables();
  tables["OS/2"] = std::string(64, '\0') + Words({'a', 'z'});
  const std::string file = SfntFile(tables);
  const TrueTypeFont font(AsBytes(file));

  const ByteVector qx1 = WriteQX1FromTrueType(font, {.glyph_order = true});
  EXPECT_EQ(ByteReader(qx1).Read<QX1Header>().code_count, 5);
  EXPECT_EQ(ReadCopyrightTrailer(qx1), "No rights");
  EXPECT_TRUE(HasOutlineSetVariant(qx1, kVariantBold, 0x0204, kQX1Slant20Degrees));
  EXPECT_FALSE(HasOutlineSetVariant(qx1, 0, 0x0204, kQX1Slant20Degrees));
  EXPECT_THAT(ListUnicodeMap(font), testing::EndsWith("displayed.\n\n"
                                                      "00001 (0x0001) = 00097 (0x0061)\n"
                                                      "00002 (0x0002) = 00098 (0x0062)\n\n"
                                                      "00003 (0x0003) = 00100 (0x0064)\n\n"));

  // The listing takes the font's whole name.
  const ScratchDir work;
  const std::string old_work_dir = std::exchange(GetSettings().work_dir, work.path() + "/");
  work.Write("in.ttf", file);
  EXPECT_TRUE(
      ConvertTrueTypeToQX1({.source_path = "in.ttf", .destination_path = "longer than 8.3.qx1", .glyph_order = true}));
  EXPECT_EQ(work.Read("longer than 8.3.sym"), ListUnicodeMap(font));
  GetSettings().work_dir = old_work_dir;
}

TEST(TrueTypeToQX1, AnyDamageEndsInAFileOrAMessage) {
  const ScopedConverterCallback quiet(nullptr);
  TrueTypeBuilder builder;
  builder.Add('A', SimpleGlyph({{{0, 0}, {50, 90, false}, {70, 90, false}, {99, 0}}, {{5, 5, false}, {9, 9, false}}}));
  builder.Add('B', CompositeGlyph({{1, 5, 5, {0x2000}}, {0, 1, 2, {}, true}}));
  builder.Add('C', CompositeGlyph({{2}, {1}}));
  SfntTables tables = builder.Tables();
  tables["kern"] = Words({0, 1, 0, 20, 1, 1, 0, 0, 0, 1, 2, -50});
  const std::string sound = ResourceFork("sfnt", {SfntFile(tables)});

  std::mt19937 random(1);
  int converted = 0;
  int refused = 0;
  for (int round = 0; round < 5000; ++round) {
    ByteVector file(sound.begin(), sound.end());
    for (int i = 0; i < 4; ++i) file[random() % file.size()] = static_cast<uint8_t>(random() % 2 ? random() : 0xFF);
    try {
      WriteQX1FromTrueType(TrueTypeFont(Bytes(file).subspan(FindSfntOffset(file).value_or(0))), {});
      ++converted;
    } catch (const ConversionAbandoned&) {
      ++refused;
    }
  }
  EXPECT_GT(converted, 500);
  EXPECT_GT(refused, 500);
}

}  // namespace
}  // namespace kvx
