// The exported font converter, as a host sees it. QX1 files are read here by their byte offsets.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kvx/vgx.h"
#include "support/soft_fonts.h"
#include "support/test_host.h"
#include "support/truetype_builder.h"

namespace kvx::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Numbers in the file have their low byte first. The sections follow one another: the face record
// starts at 54 and takes 274 bytes, up to 328, and the size record takes 16, up to 344. Reads use
// at(), so an offset beyond the end throws instead of returning stray bytes.
struct QX1File {
  static constexpr size_t kFace = 54;
  static constexpr size_t kSizeRecord = 328;
  static constexpr size_t kSet = 344;

  int Byte(size_t offset) const { return static_cast<uint8_t>(bytes.at(offset)); }
  int Word(size_t offset) const { return static_cast<int16_t>(Byte(offset) | Byte(offset + 1) << 8); }
  // The low word is masked because Word is signed: low 0xFFFF with high 0 must give 65535, not -1.
  // The high word keeps the sign.
  int Long(size_t offset) const { return (Word(offset) & 0xFFFF) + Word(offset + 2) * 0x10000; }
  std::vector<int> WordsAt(size_t offset, size_t count) const {
    std::vector<int> words;
    while (words.size() < count) words.push_back(Word(offset + 2 * words.size()));
    return words;
  }

  // The character set opens with 76 bytes, then come 256 widths of 2 bytes, then 256 glyph offsets
  // of 4 bytes. For 'X', code 88, the width is at 344 + 76 + 176 = 596.
  int Width(int code) const { return Word(kSet + 76 + 2 * code); }
  // The stored offset counts from the start of the character set, not of the file.
  size_t Glyph(int code) const { return kSet + Long(kSet + 76 + 512 + 4 * code); }
  // Left, top, right and bottom, with y growing downwards, so a top above the baseline is
  // negative.
  std::vector<int> GlyphBox(int code) const { return WordsAt(Glyph(code) + 2, 4); }

  std::string bytes;
};

// Global because the callback is a plain function and gets no pointer to the test. The fixture
// resets it, so one test does not see what another heard.
struct Heard {
  std::vector<std::string> status_lines;
  std::vector<std::string> messages;
  int64_t progress = 0;
  // The progress value at which Listen asks for a stop.
  int64_t interrupt_at = 0;
} heard;

// For progress, a is the amount done out of 256, and returning 0 stops the conversion. For the
// other codes a is the address of a text, which is copied here so that no pointer outlives the
// call.
int64_t Listen(int32_t code, int64_t a, int64_t b) {
  if (code == VGX_PROGRESS) {
    EXPECT_EQ(b, 256);
    heard.progress = a;
    return a != heard.interrupt_at;
  }
  (code == VGX_MESSAGE ? heard.messages : heard.status_lines).emplace_back(reinterpret_cast<const char*>(a));
  return 0;
}

// The strings in VGXProperties are released with free, so a new one must come from malloc, with
// one more byte for the closing zero. Do not use old_text afterwards.
char* Replaced(char* old_text, const std::string& text) {
  std::free(old_text);
  return std::strcpy(static_cast<char*>(std::malloc(text.size() + 1)), text.c_str());
}

class FontConverter : public testing::Test {
 protected:
  FontConverter() {
    heard = {};
    VGXInitialize2(Listen);
    // A mac_style of 3 sets the bold and the italic bit, which the properties test reads back.
    files.Write("sample.ttf", TrueTypeBuilder{.mac_style = 3}.File());
  }
  ~FontConverter() override { VGXShutdown(); }

  static VGXProperties Properties(int32_t handle) {
    // The size has to be filled in before the call, since it tells the library how much of the
    // structure it may write.
    VGXProperties properties{.size = sizeof(VGXProperties)};
    EXPECT_EQ(VGXGetProperties(handle, &properties), 0);
    return properties;
  }

  // Returns the handle, ready to convert.
  static int32_t Open(const char* source, const std::string& destination, uint8_t second_option = 0) {
    // The handle is not checked here; if the font does not open, the expectation in Properties
    // fails.
    const int32_t handle = VGXOpenFont(source);
    VGXProperties properties = Properties(handle);
    properties.destination_path = Replaced(properties.destination_path, destination);
    properties.second_option = second_option;
    VGXSetProperties(handle, &properties);
    return handle;
  }

  int32_t Make(const std::string& font) {
    // Drops earlier messages, so that callers compare only what this conversion reported.
    heard.messages.clear();
    files.Write("in.ttf", font);
    // The last argument is wider than 16 bits on purpose: the face record keeps 0x2345 of 0x12345.
    return VGXMakeQX1(VGX_KIND_TRUETYPE, "in.ttf", "out.qx1", 0x12345);
  }

  QX1File Convert(const std::string& font) {
    EXPECT_EQ(Make(font), 0);
    EXPECT_THAT(heard.messages, IsEmpty());
    return {files.Read("out.qx1")};
  }

  TestHost host;
  // Refers into host, so host must stay declared before it. Both are ready when the constructor
  // body writes the sample font.
  const ScratchDir& files = host.work_dir();
};

TEST_F(FontConverter, KnowsKindsByExtensionAndConvertsOnlyTrueType) {
  const std::pair<const char*, int> kinds[] = {{"FONT.TTF", 10}, {"a.sfs", 9}, {"a.QX1", 0},  {"f12.qx", 3},
                                               {"fx.qx", -4},    {".qx", -4},  {"a.b.c", -3}, {"noext", -2}};
  for (const auto& [path, kind] : kinds) {
    // Each file holds a sound TrueType font, so the kinds can only come from the names. The first
    // extension is in capitals to show that case does not matter.
    files.Write(path, TrueTypeBuilder().File());
    EXPECT_EQ(VGXFileType(path), kind) << path;
    EXPECT_EQ(VGXOpenFont(path), kind == 10 ? 0 : -1) << path;
    EXPECT_EQ(VGXMakeQX1(kind, path, "out.qx1", 0), kind == 10 ? 0 : -1) << path;
    EXPECT_EQ(VGXConvertQX1(kind, 0, 0), -1);
  }
  // The second argument is the kind to convert to. Kind 0, the one .QX1 files have, is accepted
  // elsewhere in these tests; TrueType is refused.
  EXPECT_EQ(VGXConvertFont(Open("sample.ttf", "out.qx1"), VGX_KIND_TRUETYPE), -1);
  EXPECT_EQ(VGXOpenFont(nullptr), -1);
}

TEST_F(FontConverter, HandlesGrowAreReusedAndEndWithShutdown) {
  for (int handle = 0; handle < 11; ++handle) EXPECT_EQ(VGXOpenFont("sample.ttf"), handle);
  VGXCloseFont(3);
  VGXProperties properties{.size = sizeof(VGXProperties)};
  // A closed handle, a negative one, the first never given out and one far beyond. Closing them is
  // harmless, and the other calls refuse them.
  for (const int handle : {3, -1, 11, 20}) {
    VGXCloseFont(handle);
    EXPECT_EQ(VGXGetProperties(handle, &properties), -1);
    EXPECT_EQ(VGXSetProperties(handle, &properties), -1);
    EXPECT_EQ(VGXConvertFont(handle, 0), -1);
  }
  // A failed open must not use up a handle: 3 is still the next one given out, and after it 11, as
  // the list has no other gap.
  EXPECT_EQ(VGXOpenFont("absent.ttf"), -1);
  // Initialising again leaves the open fonts alone, or the next handle would be 0.
  VGXInitialize();
  EXPECT_EQ(VGXOpenFont("sample.ttf"), 3);
  EXPECT_EQ(VGXOpenFont("sample.ttf"), 11);
  VGXShutdown();
  EXPECT_EQ(VGXGetProperties(0, &properties), -1);
  // Opening works after a shutdown without a new start, and the numbers begin again at 0.
  EXPECT_EQ(VGXOpenFont("sample.ttf"), 0);
}

TEST_F(FontConverter, KeepsTheWorkDirectoryOfTheLastStartAfterShutdown) {
  const DriverRecord& driver = host.driver();
  driver.DriverShutdown();
  EXPECT_EQ(VGXOpenFont("sample.ttf"), 0);

  const ScratchDir elsewhere;
  // Keeps the path alive while params points into it.
  const std::string elsewhere_path = elsewhere.path();
  HostParams params = host.params();
  params.work_dir = elsewhere_path.c_str();
  ASSERT_EQ(driver.DriverInit(&params), KVX_OK);
  EXPECT_EQ(VGXOpenFont("sample.ttf"), -1);
  elsewhere.Write("sample.ttf", TrueTypeBuilder().File());
  // Handle 1, because handle 0 from before the restart is still open: the driver's shutdown does
  // not close the converter's fonts.
  EXPECT_EQ(VGXOpenFont("sample.ttf"), 1);

  // A start while the library runs changes nothing.
  params.work_dir = host.params().work_dir;
  ASSERT_EQ(driver.DriverInit(&params), KVX_OK);
  EXPECT_EQ(VGXMakeQX1(VGX_KIND_TRUETYPE, "sample.ttf", "out.qx1", 0), 0);
  driver.DriverShutdown();
  // The converted file landed in the directory of the last real start, not in the one named by the
  // start that was ignored.
  EXPECT_THAT(elsewhere.Names(), ElementsAre("out.qx1", "sample.ttf"));
  // Leaves the driver running again, as the host had it at the beginning of the test.
  ASSERT_EQ(driver.DriverInit(&params), KVX_OK);
}

TEST_F(FontConverter, PropertiesAreCopiedAsFarAsTheirSizeSays) {
  // The font is found although it lies directly in the work directory: the folder in the path is
  // ignored for opening, yet kept in source_path.
  const int32_t handle = VGXOpenFont("elsewhere/sample.ttf");
  // A size of 20 reaches style_name but stops before full_name, which therefore stays null. The 77
  // must leave no trace: the font's typeface still reads 0 at the end.
  VGXProperties part{.size = 20, .typeface = 77};
  ASSERT_EQ(VGXGetProperties(handle, &part), 0);
  EXPECT_STREQ(part.style_name, "Plain");
  EXPECT_FALSE(part.full_name);
  part.family_name = Replaced(part.family_name, "Renamed");
  ASSERT_EQ(VGXSetProperties(handle, &part), 0);
  // A size too small to hold any field is accepted and changes nothing, so the new family name
  // survives.
  const VGXProperties nothing{.size = 3};
  ASSERT_EQ(VGXSetProperties(handle, &nothing), 0);

  const VGXProperties all = Properties(handle);
  EXPECT_THAT((std::vector<std::string>{+all.family_name, +all.full_name, +all.source_path, +all.destination_path}),
              ElementsAre("Renamed", "Sample Plain", "elsewhere/sample.ttf", ""));
  // The italic field holds 2, the value of its bit in mac_style, rather than 1.
  EXPECT_THAT((std::array<int, 4>{all.typeface, all.file_kind, all.italic, all.bold}), ElementsAre(0, 10, 2, 1));
}

TEST_F(FontConverter, WritesEveryRecord) {
  // With 2000 units per em each measure is halved to reach the file's 1000. An advance of 1301
  // becomes 650, the fraction dropped.
  TrueTypeBuilder font{.units_per_em = 2000, .mac_style = 2, .line_gap = 70};
  font.Add('(', BoxGlyph(-40, -300, 200, 1500), 700);
  font.Add('X', BoxGlyph(20, 0, 1300, 1400), 1301);
  // Unicode 0x2122 has code 0x99 in code page 1252, so its width is looked up there below.
  font.Add(0x2122, BoxGlyph(20, 900, 1900, 1800), 2000);
  SfntTables tables = font.Tables();
  tables["post"] = Words({3, 0, 0, 0, -220, 140, 0, 1}) + std::string(16, '\0');
  tables["OS/2"] = WithWord(WithWord(std::string(78, '\0'), 16, 280), 24, 960);
  const QX1File qx1 = Convert(SfntFile(tables));

  EXPECT_THAT(heard.status_lines, ElementsAre("Converting Sample to Quillex Format", "Writing File out.qx1"));
  EXPECT_EQ(heard.progress, 256);
  // The words -20, -900, 950, 150 are the box around all glyphs: left and bottom come from '(',
  // with -40 and -300 halved, top and right from 0x2122, with 1800 and 1900 halved. The two zeros
  // at the end are the kerning offset, as this font has no pairs.
  EXPECT_THAT(qx1.WordsAt(0, 21), ElementsAre(0x7ABD, 0x100, 1, 0, 1000, 1, 1, 0, 256, -20, -900, 950, 150, 0x5D2D,
                                              0x204, 54, 274, 328, 16, 0, 0));
  // Words writes the high byte first, so 0x4523 stands for the 0x2345 that the file stores low
  // byte first. The name fills 256 bytes, 6 letters and 250 zeros.
  EXPECT_EQ(qx1.bytes.substr(QX1File::kFace, 274),
            Words({0x4523, 100, 4, 0x070B, 0x300E, 0x0100}) + "Sample" + std::string(250, '\0') + Words({1, 0, 16}));
  EXPECT_THAT(qx1.WordsAt(QX1File::kSizeRecord, 8), ElementsAre(1, 344, 0, 2, 100, 0, 0, 76));

  // Per code, 2 bytes of width, 4 of offset and a glyph record of 14. Four glyphs have outlines of
  // 25 bytes each, the number in the record of 'X' below. The sum is 5296.
  const int set_length = 76 + 256 * (6 + 14) + 4 * 25;
  EXPECT_THAT(qx1.WordsAt(QX1File::kSet, 11),
              ElementsAre(0xF31E - 0x10000, 0x101, set_length, 0, 1, 0, 1000, 0, 256, 0x204, 0x5D2D));
  EXPECT_THAT(qx1.WordsAt(QX1File::kSet + 22, 14),
              ElementsAre(-20, -900, 950, 150, -700, 0, 250, 1000, 76, 0, 0, 0, 588, 0));
  EXPECT_THAT(qx1.WordsAt(QX1File::kSet + 64, 6), ElementsAre(3, -750, -750, 150, 32767, 0));
  EXPECT_THAT(qx1.WordsAt(qx1.Glyph('X'), 7), ElementsAre(1, 10, -700, 650, 0, 25, 0));
  // 'Y' is not in the font, yet it has a record, with an empty box and no outline.
  EXPECT_THAT(qx1.WordsAt(qx1.Glyph('Y'), 7), ElementsAre(1, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT((std::array{qx1.Width('X'), qx1.Width('Y'), qx1.Width(127), qx1.Width(0x99)}),
              ElementsAre(650, 0, 250, 1000));
  EXPECT_EQ(qx1.bytes.substr(QX1File::kSet + set_length), std::string("ZORIMCOPR:") + '\0' + "No rights");
}

TEST_F(FontConverter, TakesTheCodesOfASymbolFontFromItsRange) {
  TrueTypeBuilder font;
  // Each glyph is empty and as wide as its low byte, so a width in the output tells which glyph a
  // code was given.
  for (const int low : {0x10, 0x41, 0x61, 0x7F}) font.Add(0xF000 + low, "", low);
  const auto widths = [&](int first, int last) {
    SfntTables tables = font.Tables();
    // The first and last character codes stand at offset 64 of the OS/2 table.
    tables["OS/2"] = std::string(64, '\0') + Words({first, last});
    const QX1File qx1 = Convert(SfntFile(tables));
    return std::array{qx1.Width(0x10), qx1.Width(0x41), qx1.Width(0x7F)};
  };
  EXPECT_THAT(widths(0xF000, 0xF0FF), ElementsAre(0x10, 0x41, 0x7F));
  // Codes 0x10 and 0x7F now fall outside the range. The first gets no width, while 0x7F gets 500,
  // as it does whenever it has no glyph.
  EXPECT_THAT(widths(0xF020, 0xF070), ElementsAre(0, 0x41, 500));
  // When the range runs past 0xF0FF, codes count from its first character: 0x41 leads to 0xF020 +
  // 0x41 = 0xF061, whose width is 0x61.
  EXPECT_THAT(widths(0xF020, 0xF100), ElementsAre(0, 0x61, 500));
  EXPECT_THAT(widths(0x0020, 0xF0FF), ElementsAre(0, 0, 500));
}

TEST_F(FontConverter, KerningNamesGlyphsByTheirFirstOrLastCode) {
  TrueTypeBuilder font{.units_per_em = 2000};
  // 'A' and 'a' share glyph 1, so a pair with that glyph could be written with either code.
  font.glyph_by_unicode['a'] = font.Add('A', "");
  font.Add('V', "");
  SfntTables tables = font.Tables();
  // Two subtables. The first has 8 bytes and a coverage of 0, and adds nothing; the second holds
  // the pairs (1, 2) with -151 and (2, 999) with 40.
  tables["kern"] = Words({0, 2, 1, 8, 0, 0, 0, 26, 1, 2, 0, 0, 0, 1, 2, -151, 2, 999, 40});
  files.Write("kern.ttf", SfntFile(tables));

  for (const uint8_t by_last_code : {0, 1}) {
    ASSERT_EQ(VGXConvertFont(Open("kern.ttf", "out.qx1", by_last_code), 0), 0);
    const QX1File qx1{files.Read("out.qx1")};
    // A pair keeps its left code in the low byte and its right code in the high byte. -151 is
    // halved to -75, towards zero. Glyph 999 has no code, so the second pair has 0 there and its
    // word is just 'V'.
    EXPECT_THAT(qx1.WordsAt(qx1.Long(38), 9),
                ElementsAre(2, 18, 72, 1000, 2, 'V' << 8 | (by_last_code ? 'a' : 'A'), -75, 'V', 20));
  }
}

TEST_F(FontConverter, FindsTheFontInAResourceForkOrUnderVersionZero) {
  const std::string font = TrueTypeBuilder().File();
  const std::string expected = Convert(font).bytes;
  // The source form must not show in the output, so the files are compared byte for byte.
  EXPECT_EQ(Convert(ResourceFork("sfnt", {font})).bytes, expected);
  EXPECT_EQ(Convert(WithWord(font, 0, 0)).bytes, expected);
}

TEST_F(FontConverter, SaysWhyAFontIsRefused) {
  const SfntTables sound = TrueTypeBuilder().Tables();
  // Builds a sound font with one table replaced, so that a refusal can be traced to that table.
  const auto with = [&](const std::string& tag, const std::string& table) {
    SfntTables tables = sound;
    tables[tag] = table;
    return SfntFile(tables);
  };
  const std::string other_format = "OTTO" + SfntFile(sound).substr(4);
  std::vector<std::pair<std::string, const char*>> cases = {
      {"", "Can't Open in.ttf"},
      {other_format, "Can't Open in.ttf"},
      {"true" + SfntFile(sound).substr(4), "Can't Open in.ttf"},
      {ResourceFork("sfnt", {other_format, SfntFile(sound)}), "Can't Open in.ttf"},
      {with("head", WithWord(sound.at("head"), 18, 0)), "Invalid Font Data"},
      {with("loca", Words({0, 20, 0, 10})), "Invalid Font Data"},
      {with("loca", Words({1, 0, 2, 0})), "Error Reading Font File"},
      {with("maxp", WithWord(sound.at("maxp"), 4, 0xFFFF)), "Error Reading Font File"},
      {with("cmap", WithWord(sound.at("cmap"), 8, 0xFFFF)), "Error Reading Font File"},
      {with("kern", Words({0, 1, 0, 14, 1, 0xFFFF, 0, 0, 0})), "Error Reading Font File"},
      {with("kern", Words({0, 1, 1, 6, 0})), "Bad TrueType kern data"},
  };
  for (const char* required : {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"}) {
    SfntTables tables = sound;
    tables.erase(required);
    cases.emplace_back(SfntFile(tables), "Invalid Font Data");
  }
  for (const auto& [font, message] : cases) {
    EXPECT_EQ(Make(font), -1) << message;
    // Exactly one message per refusal; a second, more general one would fail the test.
    EXPECT_THAT(heard.messages, ElementsAre(message));
  }

  // A font of version 0 is read like one of version 1.0.
  EXPECT_EQ(Make(std::string(4, '\0') + SfntFile(sound).substr(4)), 0);
  const std::string of_version_0 = files.Read("out.qx1");
  EXPECT_EQ(of_version_0, Convert(SfntFile(sound)).bytes);

  // The name table has a family and a full name but no style. Such a font is refused in silence,
  // by conversion and by opening.
  EXPECT_EQ(Make(with("name", NameTable({{1, 1, u"No style"}, {1, 4, u"No style"}}))), -1);
  EXPECT_EQ(VGXOpenFont("in.ttf"), -1);
  EXPECT_THAT(heard.messages, IsEmpty());

  EXPECT_EQ(VGXMakeQX1(VGX_KIND_TRUETYPE, "absent.ttf", "out.qx1", 0), -1);
  EXPECT_THAT(heard.messages, ElementsAre("Can't Open absent.ttf: No such file or directory"));

  // Nor is a folder a file, on either side; the system says why in its own words.
#ifdef _WIN32
  constexpr int kFolderError = EACCES;
#else
  constexpr int kFolderError = EISDIR;
#endif
  std::filesystem::create_directory(files.path() + "/folder.ttf");
  const std::pair<const char*, const char*> folders[] = {{"folder.ttf", "out.qx1"}, {"sample.ttf", "folder.ttf"}};
  for (const auto& [source, destination] : folders) {
    heard.messages.clear();
    EXPECT_EQ(VGXMakeQX1(VGX_KIND_TRUETYPE, source, destination, 0), -1);
    // The message names the folder whether it was the source or the destination. The wording of
    // the error comes from the standard library, so the test holds on each platform.
    EXPECT_THAT(heard.messages, ElementsAre("Can't Open folder.ttf: " + std::generic_category().message(kFolderError)));
  }
}

// A font too damaged to be named says why, whether it is opened or converted at once.
TEST_F(FontConverter, SaysWhyAFontCannotBeNamed) {
  SfntTables tables = TrueTypeBuilder().Tables();
  const std::string sound = SfntFile(tables);
  // Announces three name records but ends after its header of 6 bytes.
  tables["name"] = Words({0, 3, 42});
  const std::string names_cut = SfntFile(tables);
  tables.erase("name");
  const std::pair<std::string, const char*> cases[] = {
      {SfntFile(tables), "Invalid Font Data"},
      {sound.substr(0, 12 + 16 * 2), "Error Reading Font File"},
      {names_cut, "Error Reading Font File"},
      {WithWord(sound, 4, 0xFFFF), "Error Reading Font File"},
  };
  for (const auto& [font, message] : cases) {
    EXPECT_EQ(Make(font), -1) << message;
    EXPECT_THAT(heard.messages, ElementsAre(message));
    // Only Make clears the messages, so it is done by hand before the font is opened directly.
    heard.messages.clear();
    EXPECT_EQ(VGXOpenFont("in.ttf"), -1) << message;
    EXPECT_THAT(heard.messages, ElementsAre(message));
  }
}

TEST_F(FontConverter, NeverWritesOverItsSource) {
  const std::string font = files.Read("sample.ttf");
  // The hard link is the same file under an unrelated name, so comparing names would not find it.
  // SAMPLE.TTF differs in case and folder and is refused as well, as is an empty destination.
  std::filesystem::create_hard_link(files.path() + "/sample.ttf", files.path() + "/link.qx1");
  for (const std::string destination : {"elsewhere/SAMPLE.TTF", "link.qx1", ""}) {
    heard.messages.clear();
    EXPECT_EQ(VGXConvertFont(Open("sample.ttf", destination), 0), -1);
    EXPECT_THAT(heard.messages, ElementsAre(StartsWith("Can't Open " + destination)));
  }
  EXPECT_EQ(files.Read("sample.ttf"), font);
}

TEST_F(FontConverter, CanBeInterruptedAndTriedAgain) {
  const int32_t handle = Open("sample.ttf", "out.qx1");
  heard.interrupt_at = 100;
  EXPECT_EQ(VGXConvertFont(handle, 0), -1);
  EXPECT_EQ(heard.progress, 100);
  EXPECT_THAT(heard.messages, ElementsAre("Conversion Interrupted"));
  // interrupt_at is still 100, so the second try succeeds only because Listen is no longer asked.
  // The failed conversion left the handle usable.
  VGXSetBarProc(nullptr);
  EXPECT_EQ(VGXConvertFont(handle, 0), 0);
}

TEST_F(FontConverter, AndTheFontsOfAJobLeaveEachOtherAlone) {
  const QX1File before = Convert(TrueTypeBuilder().File());
  ASSERT_EQ(VGXOpenFont("sample.ttf"), 0);
  // A file with a name like those the library could pick for its temporary fonts; it must be
  // neither overwritten nor deleted.
  files.Write("t0000000.ttf", "the user's own");
  // Would stop a conversion that reported to Listen. The job still prints its glyph, so its fonts
  // are converted without the host's callback.
  heard = {.interrupt_at = 1};

  TrueTypeBuilder font;
  font.Add('A', BoxGlyph(0, 0, 1000, 500));
  SoftFontHeader header = TrueTypeHeader(font.Tables());
  header.name = "    ";
  const std::vector<Page> pages = host.Print(DownloadTrueTypeFont(1, header, font) + Pcl("~(1X~(s24VA\f"));
  ASSERT_EQ(pages.size(), 1u);
  // At 24 points an em is 100 dots at 300 dpi, so the box of 1000 by 500 units covers 100 by 50.
  EXPECT_EQ(pages[0].InkCount(), 100 * 50);
  EXPECT_THAT(heard.status_lines, IsEmpty());
  EXPECT_EQ(files.Read("t0000000.ttf"), "the user's own");
  EXPECT_THAT(files.Names(), testing::Not(testing::Contains("t0000001.ttf")));

  heard = {};
  // Handle 0 is still open and the job has taken none, so this is 1.
  EXPECT_EQ(VGXOpenFont("sample.ttf"), 1);
  EXPECT_EQ(Convert(TrueTypeBuilder().File()).bytes, before.bytes);
  EXPECT_EQ(heard.progress, 256);
}

// Just enough of a TrueType reader to know what a sound font says about its own glyphs, in 1/1000 em.
class FontTables {
 public:
  explicit FontTables(std::string file) : file_(std::move(file)) {}

  // From the Macintosh subtable, which the converter does not use.
  size_t MacintoshGlyph(int code) const {
    // Skips the 4-byte cmap header and steps through records of 8 bytes until platform 1,
    // Macintosh. A font without one ends in an exception from at().
    size_t record = Table("cmap") + 4;
    while (Word(record) != 1) record += 8;
    const size_t subtable = Table("cmap") + Long(record + 4);
    // Assumes a format 6 subtable: the first code is at offset 6 and the glyph numbers start at
    // 10.
    return Word(subtable + 10 + 2 * (code - Word(subtable + 6)));
  }

  int Width(size_t glyph) const {
    // hhea holds the number of advances at offset 34. Glyphs beyond that number share the last
    // one, hence the min.
    return Scaled(Word(Table("hmtx") + 4 * std::min<size_t>(glyph, Word(Table("hhea") + 34) - 1)));
  }

  std::vector<int> GlyphBox(size_t glyph) const {
    const size_t loca = Table("loca");
    // The word at offset 50 of head gives the form of loca: long entries hold offsets, short ones
    // hold half of them.
    const size_t header =
        Table("glyf") + (Word(Table("head") + 50) ? Long(loca + 4 * glyph) : 2 * Word(loca + 2 * glyph));
    // The header stores xMin, yMin, xMax, yMax. They are reordered to left, top, right, bottom and
    // y is turned over, to match QX1File::GlyphBox.
    return {Scaled(Word(header + 2)), -Scaled(Word(header + 8)), Scaled(Word(header + 6)), -Scaled(Word(header + 4))};
  }

 private:
  // TrueType numbers have their high byte first. The result is unsigned; Scaled restores the sign
  // where it matters.
  int Word(size_t at) const { return static_cast<uint8_t>(file_.at(at)) << 8 | static_cast<uint8_t>(file_.at(at + 1)); }
  size_t Long(size_t at) const { return Word(at) * size_t{0x10000} + Word(at + 2); }
  // Takes the first place where the tag occurs, in the table directory at the start of the file.
  // The table's offset comes 8 bytes on, after the tag and a checksum.
  size_t Table(const char* tag) const { return Long(file_.find(tag) + 8); }
  int Scaled(int word) const { return static_cast<int16_t>(word) * 1000 / Word(Table("head") + 18); }

  std::string file_;
};

MATCHER(WithinOne, "") { return std::abs(std::get<0>(arg) - std::get<1>(arg)) <= 1; }

TEST_F(FontConverter, InstalledFontsKeepTheirWidthsAndBoxes) {
  // Code page 1252 and the Macintosh codes of some letters that are composites.
  std::vector<std::pair<int, int>> codes = {{0xC4, 0x80}, {0xC5, 0x81}, {0xE7, 0x8D},
                                            {0xE9, 0x8E}, {0xEE, 0x94}, {0x9F, 0xD9}};
  // Printable ASCII has the same codes in both sets.
  for (int ascii = '!'; ascii <= '~'; ++ascii) codes.emplace_back(ascii, ascii);

  int fonts = 0;
  for (const char* folder : {KVX_LIBERATION_DIR, KVX_DEJAVU_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".ttf") continue;
      SCOPED_TRACE(entry.path().string());
      const std::string file = ReadFile(entry.path());
      const QX1File qx1 = Convert(file);
      const FontTables tables(file);
      for (const auto& [code, mac_code] : codes) {
        const size_t glyph = tables.MacintoshGlyph(mac_code);
        EXPECT_EQ(qx1.Width(code), tables.Width(glyph)) << code;
        // Some fonts round the boxes in their glyph headers outwards.
        EXPECT_THAT(qx1.GlyphBox(code), testing::Pointwise(WithinOne(), tables.GlyphBox(glyph))) << code;
      }
      ++fonts;
    }
  }
  // Keeps the test from passing when the folders hold few fonts or none.
  EXPECT_GE(fonts, 18);
}

}  // namespace
}  // namespace kvx::test
