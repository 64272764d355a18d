/*
 * Checks how symbol sets are found by PCL value and kind, and how the selected set maps codes to
 * glyphs and values. The sets come from built-in files and from texts written to a work directory,
 * unless a symset.cfg there lists them instead. The table and the current selection are shared by
 * the whole process: a set is selected before the mapping calls that depend on it, and files
 * written after the table was built count once FreeSymbolSetTable has been called.
 */
#include "fontengine/symbol_sets.h"

#include <gtest/gtest.h>

#include "builtin_files.h"
#include "fontengine/font_errors.h"
#include "formats/glyph_names.h"
#include "runtime/byte_writer.h"
#include "runtime/settings.h"
#include "support/scratch_dir.h"

namespace kvx {
namespace {

using enum SymbolSetKind;

// The letter adds its place in the alphabet to 32 times the number: 8U is 8 * 32 + 21 = 277 and
// 19U is 629, the bare numbers used below. With no number and no letter, 0 - 64 wraps to 65472.
constexpr uint16_t PclValue(int number, char letter) { return static_cast<uint16_t>(number * 32 + letter - 64); }

// A record file that declares `count` sets and lists the named ones, with PCL values from 1 on and codes 32 to 127.
ByteVector Config(uint16_t count, uint16_t default_index, std::initializer_list<std::string_view> file_names) {
  ByteWriter out;
  for (const uint16_t word : {uint16_t{0x1111}, count, default_index}) out.U16LE(word);
  int pcl_value = 0;
  for (const std::string_view file_name : file_names) {
    for (const std::string_view text : {file_name, std::string_view("A name"), std::string_view("ID")}) {
      out.U16LE(static_cast<uint16_t>(text.size()));
      out.Append(AsBytes(text));
    }
    for (const int word : {++pcl_value, 96, 32, 127, 0}) out.U16LE(static_cast<uint16_t>(word));
  }
  return out.Release();
}

class SymbolSets : public testing::Test {
 protected:
  SymbolSets() {
    SetBuiltinFiles(BuiltinFileTable());
    SetSettingsPaths(work_.path(), work_.path());
    FreeSymbolSetTable();
  }
  ~SymbolSets() override {
    FreeSymbolSetTable();
    ResetSettings();
  }

  static std::string Found(uint16_t pcl_value, SymbolSetKind kind) {
    const SymbolSetEntry* entry = SymbolSetEntryAt(FindSymbolSet(pcl_value, kind));
    return entry ? entry->file_name : "none";
  }

  test::ScratchDir work_;
};

TEST_F(SymbolSets, EachBuiltinSetLeadsItsCodesToTheirGlyphs) {
  const struct {
    int number;
    char letter;
    uint16_t code;
    std::string_view glyph;
  } cases[] = {
      {0, 'D', '\\', "Oslash"},      {0, 'N', 0xD7, "multiply"}, {1, 'F', '{', "eacute"},
      {1, 'G', '~', "germandbls"},   {0, 'I', '~', "igrave"},    {1, 'U', '}', "dagger"},
      {10, 'U', 1, "smileface"},     {10, 'U', 0xC9, "2554"},    {11, 'U', 0x9B, "oslash"},
      {15, 'U', 'f', "2500"},        {12, 'U', 0xE8, "Thorn"},   {8, 'U', 0xFE, "plusminus"},
      {2, 'S', ']', "questiondown"}, {0, 'S', ']', "Aring"},     {1, 'E', '#', "sterling"},
      {0, 'U', '#', "numbersign"},   {19, 'U', 0x97, "emdash"},  {9, 'U', 0x92, "quoteright"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.glyph);
    ASSERT_TRUE(SelectSymbolSet(FindSymbolSet(PclValue(c.number, c.letter), kMaster)));
    // An unknown value gets a fallback set instead of a failure, so the value is compared to be
    // sure this is the set asked for.
    EXPECT_EQ(CurrentSymbolSetValue(), PclValue(c.number, c.letter));
    ASSERT_TRUE(CodeHasGlyph(c.code));
    EXPECT_EQ(GlyphNameTable()[MapCodeToGlyph(c.code) - kFirstMasterGlyph].name, c.glyph);
  }
}

TEST_F(SymbolSets, AnUnknownValueFallsBackToTheUsualSetOfItsKind) {
  EXPECT_EQ(Found(9999, kMaster), "Qxr8.sym");
  EXPECT_EQ(Found(629, kWinFont), "none");
  EXPECT_EQ(FindSymbolSetByValue(9999), 0);
  ASSERT_TRUE(SelectDefaultSymbolSet());
  EXPECT_EQ(GetCurrentSymbolSetInfo()->name, "Roman-8");

  work_.Write("TTw1.sym", "/pcl num = 19\n/pcl char = U\n");
  work_.Write("other.sym", "/pcl num = 20\n/pcl char = U\n");
  FreeSymbolSetTable();
  // With the table gone no set is selected, and codes pass through unchanged.
  EXPECT_EQ(MapCodeToGlyph(0xFE), 0xFE);
  EXPECT_EQ(Found(277, kWinFont), "TTw1.sym");
  EXPECT_EQ(Found(629, kMaster), "Qxw1.sym");
  EXPECT_EQ(FindSymbolSetByValue(PclValue(20, 'U')), 0);
}

TEST_F(SymbolSets, ReadsTheLinesOfATextOnce) {
  // The last code is the letter F, 70, so seven codes from 64 count, whatever /num chars says.
  // Ignored are the pair before /symbols, the lines that start with a semicolon or a space, the
  // one without a glyph and the codes outside the range. Code 66 keeps its later line, whose 65544
  // is cut to 16 bits and becomes 8. The hexadecimal number after a semicolon is the value;
  // without one, as for 67, it is 32.
  work_.Write("qxmine.sym",
              "SYMBOL SET =  MYX\r\n/last code = F\r\n/first code=64\r\n/num chars = 2\r\n64 9\r\n/symbols\r\n"
              "65 1200 ;41\r\n66\t7\r\n66 65544 ; fF\r\n67 5\r\n;68 5\r\n 68 5\r\n69\r\n71 5\r\n63 5\r\n/end");
  const SymbolSetIndex mine = FindSymbolSet(65472, kMaster);
  ASSERT_TRUE(SelectSymbolSet(mine));
  ASSERT_TRUE(SelectDefaultSymbolSet());
  ASSERT_TRUE(FileUnlink("qxmine.sym"));
  // Succeeds although the file is gone, so the set has to stay in memory after another one is
  // selected.
  ASSERT_TRUE(SelectSymbolSet(mine));

  EXPECT_EQ(GetCurrentSymbolSetInfo()->id, "MY");
  EXPECT_EQ(GetCurrentSymbolSetInfo()->char_count, 7);
  std::vector<int> glyphs;
  std::vector<int> values;
  for (uint16_t code = 63; code <= 71; ++code) {
    glyphs.push_back(MapCodeToGlyph(code));
    values.push_back(MapCodeToValue(code));
  }
  EXPECT_EQ(glyphs, (std::vector{63, 0, 1200, 8, 5, 0, 0, 0, 71}));
  EXPECT_EQ(values, (std::vector{63, 0, 0x41, 0xFF, 32, 0, 0, 0, 71}));
  EXPECT_EQ(MapCodeToValueOrSpace(71), 32);
}

TEST_F(SymbolSets, ATextWithoutAMapLeavesCodesAsTheyAre) {
  work_.Write("qxbare.sym", "/first code = 32\n/last code = 127\n65 1200\n");
  ASSERT_TRUE(SelectSymbolSet(FindSymbolSet(65472, kMaster)));
  EXPECT_EQ(MapCodeToGlyph('A'), 'A');
  EXPECT_FALSE(CodeHasGlyph('A'));
  EXPECT_EQ(MapCodeToValueOrSpace('A'), ' ');
  EXPECT_EQ(GetCurrentSymbolSetInfo()->char_count, 0);
}

TEST_F(SymbolSets, TheRecordFileTakesThePlaceOfTheScan) {
  // The file counts its default from 0 and so names the second record, whose value is 2; a
  // SymbolSetIndex counts from 1.
  work_.Write("symset.cfg", Config(3, 1, {"qxgone.sym", "Qxgr.sym", "ttgone.sym"}));
  ASSERT_TRUE(SelectDefaultSymbolSet());
  EXPECT_EQ(MapCodeToValue('~'), 0xDF);
  EXPECT_EQ(Found(277, kMaster), "none");
  EXPECT_EQ(Found(3, kWinFont), "ttgone.sym");

  // Index 0 is no set, 1 names a file that does not exist and 4 lies past the three records. A
  // failed selection leaves the current one in force.
  for (const SymbolSetIndex unusable : {0, 1, 4}) EXPECT_FALSE(SelectSymbolSet(unusable));
  EXPECT_EQ(CurrentSymbolSetValue(), 2);
}

TEST_F(SymbolSets, ADamagedRecordFileKeepsItsCompleteRecords) {
  const ByteVector whole = Config(2, 0, {"Qxgr.sym", "Qxuk.sym"});
  // From this size on the first record is complete. The second lacks at least one byte at each
  // size tried, so its value 2 is not found.
  const size_t end_of_first = Config(2, 0, {"Qxgr.sym"}).size();
  const FontError last_error = GetLastFontError();
  for (size_t size = 0; size < whole.size(); ++size) {
    work_.Write("symset.cfg", AsText(whole).substr(0, size));
    EXPECT_FALSE(LoadSymbolSetTable()) << size;
    EXPECT_EQ(SelectDefaultSymbolSet(), size >= end_of_first) << size;
    EXPECT_EQ(FindSymbolSetByValue(2), 0) << size;
  }
  // The damage is no engine error: the callers fall back to the default set.
  EXPECT_EQ(GetLastFontError(), last_error);
}

}  // namespace
}  // namespace kvx
