/*
 * Runs the font engine on small font files that the tests write into the work directory. BarFont
 * gives each file a letter A of a chosen length, so a drawn row of "##" or "###" tells which file,
 * or which state of it, the engine used. A scan by FontEngineInit builds the face list, Request
 * finds a face in it, and Draw or GetGlyphBitmap renders from the file or the cache. The list and
 * the caches outlast single calls, so the order of writing, scanning and drawing is what most
 * tests are about.
 */
#include "fontengine/font_engine.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "fontengine/escapement.h"
#include "fontengine/face_details.h"
#include "fontengine/face_list.h"
#include "fontengine/font_cache.h"
#include "fontengine/font_errors.h"
#include "fontengine/metrics.h"
#include "runtime/byte_reader.h"
#include "runtime/limits.h"
#include "runtime/settings.h"
#include "test_font.h"

namespace kvx::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::Le;
using FontEngine = EngineTest;

// Its letter A is a bar of that many pixels.
ByteVector BarFont(std::string_view name, uint16_t typeface = 7, int length = 1) {
  return TestFont(TestSet::OfOutlines(Outline().Box(0, -1, length, 0)), name, typeface).File();
}

std::vector<std::string> FaceNames() {
  std::vector<std::string> names;
  for (const FaceInfo& face : GetFaceInfo()) names.push_back(face.name);
  return names;
}

TEST_F(FontEngine, TheScanTakesWhatIsSoundAndSkipsTheRest) {
  EXPECT_FALSE(FontEngineInit());

  // Each file has a single wrong byte in its header, so each of the three has to be turned down on
  // that byte alone. The offset in the name keeps the files apart.
  for (const size_t byte : {offsetof(QX1Header, magic), offsetof(QX1Header, format_version), size_t{4}}) {
    ByteVector foreign = BarFont("Foreign");
    foreign[byte] = 2;
    work_.Write("foreign" + std::to_string(byte) + ".qx1", foreign);
  }
  ByteVector cut_short = BarFont("Cut");
  cut_short.resize(sizeof(QX1Header) + 20);
  work_.Write("cut.qx1", cut_short);
  // The content is sound; only the extension keeps this file out of the scan.
  work_.Write("packed.qz1", BarFont("Packed"));
  EXPECT_FALSE(FontEngineInit());
  EXPECT_EQ(GetLastFontError(), FontError::kReadingFaceList);

  // The extension counts in either case, and the long name has to survive until the glyph is read
  // from the file.
  work_.Write("a name of more than thirteen characters.Qx1", BarFont("Long", 1));
  work_.Write("z.qx1", BarFont("Last", 911));
  ASSERT_TRUE(FontEngineInit());
  EXPECT_THAT(FaceNames(), ElementsAre("Long", "Last"));
  EXPECT_TRUE(GlyphHasInk(Request("Long"), 'A', 0));
  // There is one width for each code from 32 to 127.
  EXPECT_EQ(GetFaceDetails(1, 0).value().widths, std::vector<uint16_t>(96, 60 * kUnit));
}

// Only the first 46 bytes of a face record count, whatever the records' length; a short one ends in zeros.
TEST_F(FontEngine, FaceRecordsMayBeLongerOrShorter) {
  TestFont font(TestSet::OfOutlines(Outline().Box(0, -1, 1, 0)), "First", 5);
  font.faces.push_back(MakeFaceRecord(6));
  font.faces.back().SetName("Second");
  font.faces.back().face_class = 91;
  for (const uint16_t length : {46, 274, 42}) {
    ByteVector file = font.File();
    const size_t records = file.size();
    for (const QX1FaceRecord& face : font.faces) {
      const Bytes bytes(reinterpret_cast<const uint8_t*>(&face), std::min<size_t>(length, sizeof face));
      file.insert(file.end(), bytes.begin(), bytes.end());
      // The filler would show up in the second face if the reader stepped by anything but the
      // stated record length.
      file.resize(file.size() + length - bytes.size(), 0xEE);
    }
    auto header = ByteReader(file).Read<QX1Header>();
    // The new records stand at the old end of the file, and the header is pointed at them. The
    // original records stay where they were, unread.
    header.face_record_offset = static_cast<uint16_t>(records);
    header.face_record_length = length;
    std::memcpy(file.data(), &header, sizeof header);
    work_.Write("a.qx1", file);

    ASSERT_TRUE(FontEngineInit()) << length;
    EXPECT_THAT(FaceNames(), ElementsAre("First", "Second"));
    const FaceInfo& second = GetFaceInfo()[1];
    EXPECT_EQ(second.typeface, 6);
    EXPECT_EQ(second.face_class, 91);
    EXPECT_EQ(second.style_code, 1);
    // This field lies beyond byte 42, so the shortest records leave it zero.
    EXPECT_EQ(second.face_word1, length < 46 ? 0 : 0x1000) << length;
  }
}

// A file holds as many faces as its records; a count that they cannot hold is a face list that cannot be read.
TEST_F(FontEngine, TheFileBoundsItsFaces) {
  TestFont font(TestSet::OfOutlines(Outline().Box(0, -1, 1, 0)), "F0", 0);
  for (uint16_t typeface = 1; typeface < 300; ++typeface) {
    font.faces.push_back(MakeFaceRecord(typeface));
    font.faces.back().SetName("F" + std::to_string(typeface));
  }
  ByteVector file = font.File();
  work_.Write("many.qx1", file);
  ASSERT_TRUE(FontEngineInit());
  ASSERT_EQ(GetFaceInfo().size(), 300U);
  EXPECT_EQ(GetFaceInfo()[299].name, "F299");
  EXPECT_TRUE(GlyphHasInk(Request("F299"), 'A', 0));

  // The glyphs follow the records, so the first record beyond them lies past the end.
  const uint16_t past_the_end = static_cast<uint16_t>(file.size() / sizeof(QX1FaceRecord));
  // A record length of zero has to fail as well: by size alone, 65535 records of no bytes would
  // fit into any file.
  const std::pair<uint16_t, uint16_t> beyond[] = {{past_the_end, sizeof(QX1FaceRecord)}, {65535, 0}};
  std::string name = "many.qx1";
  for (const auto& [count, length] : beyond) {
    auto header = ByteReader(file).Read<QX1Header>();
    header.face_count = count;
    header.face_record_length = length;
    std::memcpy(file.data(), &header, sizeof header);
    // The file before it must go, or the scan would succeed on the faces of that one.
    std::filesystem::remove(work_.path() + "/" + name);
    name = std::to_string(count) + ".qx1";
    work_.Write(name, file);
    EXPECT_FALSE(FontEngineInit()) << count;
    EXPECT_EQ(GetLastFontError(), FontError::kReadingFaceList) << count;
  }
}

TEST_F(FontEngine, TheWorkDirectoryMayBeLong) {
  const std::string folder(150, 'd');
  std::filesystem::create_directory(work_.path() + "/" + folder);
  work_.Write(folder + "/a.qx1", BarFont("Old", 7, 2));
  // Only the long folder holds the font, so the renaming and the scan must both build their paths
  // from it.
  SetSettingsPaths(work_.path() + "/" + folder, work_.path());
  ASSERT_TRUE(SetFontFileFaceName("a.qx1", "New", 8));
  ASSERT_TRUE(FontEngineInit());
  EXPECT_THAT(FaceNames(), ElementsAre("New"));
  EXPECT_THAT(Draw(Request("New")).rows, ElementsAre("##"));
}

TEST_F(FontEngine, TheFilterListHoldsForScannedFilesOnly) {
  work_.Write("a.qx1", BarFont("A", 1));
  work_.Write("b.qx1", BarFont("B", 911));
  // A count in two bytes, low byte first, comes before the typefaces to keep. An empty list
  // filters nothing, nor does one that ends before its count is met. The last one keeps 0x038F,
  // which is 911, the typeface of B.
  const std::pair<ByteVector, size_t> lists[] = {{{0, 0}, 2}, {{2, 0, 1}, 2}, {{1, 0, 0x8F, 3}, 1}};
  for (const auto& [list, kept] : lists) {
    work_.Write("vgf.lst", list);
    ASSERT_TRUE(FontEngineInit());
    EXPECT_EQ(GetFaceInfo().size(), kept);
  }
  // Adding a file by name passes the filter by, and the next scan applies it again.
  ASSERT_TRUE(FontEngineAddFontFile("a.qx1"));
  EXPECT_THAT(FaceNames(), ElementsAre("A", "B"));
  ASSERT_TRUE(FontEngineInit());
  EXPECT_THAT(FaceNames(), ElementsAre("B"));
}

TEST_F(FontEngine, OneFileComesAndGoesWithoutDisturbingTheOthers) {
  work_.Write("kept.qx1", BarFont("Kept"));
  ASSERT_TRUE(FontEngineInit());
  const FontRequest kept = Request("Kept");
  const GlyphBitmap* cached = GetGlyphBitmap(kept, 'A', 0);

  work_.Write("added.qx1", BarFont("Added", 8, 2));
  // Only the file name counts, in either case; the file itself is read from the work directory.
  ASSERT_TRUE(FontEngineAddFontFile("C:\\elsewhere\\ADDED.QX1"));
  const FontRequest added = Request("Added");
  EXPECT_THAT(Draw(added).rows, ElementsAre("##"));
  EXPECT_THAT(FaceNames(), ElementsAre("Kept", "Added"));

  work_.Write("added.qx1", BarFont("Added", 8, 3));
  // Adding a known file again replaces it. The older request stays good and draws the new bar, so
  // the glyph cached for the old one must be gone.
  ASSERT_TRUE(FontEngineAddFontFile("added.qx1"));
  EXPECT_THAT(Draw(added).rows, ElementsAre("###"));

  FontEngineForgetFontFile("added.qx1");
  EXPECT_EQ(GetCharEscapement(added, 'A', 0), std::nullopt);
  // The forgotten file is still on disk and therefore counts as new. It joins at the end, while a
  // full scan puts the files in order of name.
  ASSERT_TRUE(FontEngineAddNewFiles());
  EXPECT_THAT(FaceNames(), ElementsAre("Kept", "Added"));
  ASSERT_TRUE(FontEngineInit());
  EXPECT_THAT(FaceNames(), ElementsAre("Added", "Kept"));

  // It could not be rendered a second time.
  std::filesystem::remove(GetFontFilePath(kept).value());
  // An equal pointer means that the glyph stayed cached through all of this, although the last
  // scan moved its face from first to second place.
  EXPECT_EQ(GetGlyphBitmap(kept, 'A', 0), cached);
}

TEST_F(FontEngine, ARescanSeesAReplacedFile) {
  work_.Write("a.qx1", BarFont("A", 7, 2));
  ASSERT_TRUE(FontEngineInit());
  EXPECT_THAT(Draw(Request("A")).rows, ElementsAre("##"));

  const std::string path = GetFontFilePath(Request("A")).value();
  const auto first_written = std::filesystem::last_write_time(path);
  work_.Write("a.qx1", BarFont("A", 7, 3));
  // Two writes in quick succession can get the same time stamp, so the second is set clearly
  // later.
  std::filesystem::last_write_time(path, first_written + std::chrono::seconds(2));
  ASSERT_TRUE(FontEngineInit());
  EXPECT_THAT(Draw(Request("A")).rows, ElementsAre("###"));

  std::filesystem::remove(path);
  // Without a rescan the known faces are enough, even with the file gone. A rescan finds nothing
  // and fails.
  EXPECT_TRUE(FontEngineInit(/*rescan=*/false));
  EXPECT_FALSE(FontEngineInit());
}

TEST_F(FontEngine, FacesMatchByNameThenTypeface) {
  work_.Write("1.qx1", BarFont("One", 5));
  work_.Write("2.qx1", BarFont("Two", 6));
  work_.Write("3.qx1", BarFont("Three", 6));
  ASSERT_TRUE(FontEngineInit());
  const auto best = [](const char* name, uint16_t typeface, uint8_t outline_kind = 0) {
    FaceInfo query;
    query.name = name;
    query.typeface = typeface;
    query.outline_kind = outline_kind;
    return FindFaceByScore(query);
  };
  // An exact name outweighs the typeface. In the wrong case the name does not count, and the first
  // face of typeface 6 wins. If nothing matches, the first face is taken, unless the query insists
  // on the name.
  EXPECT_EQ(best("Three", 5), 2u);
  EXPECT_EQ(best("three", 6), 1u);
  EXPECT_EQ(best("", 9), 0u);
  EXPECT_EQ(best("three", 6, kOutlineExactNameOnly), std::nullopt);

  // A size below 10 is raised to 10.
  EXPECT_EQ(Request("One", 5).key.size_decipoints, 10);
  EXPECT_FALSE(FindFont(2, GetFaceInfo()[0]));
  // Slot 1 is in use, so slots 2 to 10 are handed out in turn and the next call returns 0, for
  // none left. The check above needs slot 2 unused and has to come first.
  for (int slot = 2; slot <= 11; ++slot) EXPECT_EQ(CreateDeviceSlot(*GetDeviceSlot(1)), slot % 11);
}

TEST_F(FontEngine, RequestsOutliveTheirInstancesAndGlyphs) {
  Load(Outline().Box(0, -100, 100, 0));
  std::vector<FontRequest> requests;
  for (int32_t size = 1200; size < 1300; ++size) requests.push_back(Request("Test", size));
  // In the second round, requests whose instance or glyph had to make room are served again.
  for (int round = 0; round < 2; ++round) {
    for (const FontRequest& request : requests) {
      ASSERT_EQ(GetGlyphBitmap(request, 'A', 0)->rows(), request.key.size_decipoints + 2);
    }
  }
  size_t cached_bytes = 0;
  // The requests used last are those whose instances are still held. Their glyphs must fill over
  // half of the allowance, so that the cache does not drop more than it needs to.
  for (const FontRequest& request : std::span(requests).last(limits::kFontInstances)) {
    cached_bytes += RealizeFontInstance(request)->glyph_bytes;
  }
  EXPECT_THAT(cached_bytes, AllOf(Gt(limits::kGlyphCacheBytes / 2), Le(limits::kGlyphCacheBytes)));

  Device(0, kDpi / 2);
  // A request made earlier follows the device to its new resolution: 1298 / 2 + 2 is 651 rows.
  EXPECT_EQ(GetGlyphBitmap(requests.at(98), 'A', 0)->rows(), 1298 / 2 + 2);
}

TEST_F(FontEngine, FacesAreRenamedInPlace) {
  work_.Write("a.qx1", BarFont("Old"));
  ASSERT_TRUE(SetFontFileFaceName("a.qx1", std::string(40, 'n'), 321));
  // A longer name is cut to 27 characters, and the table below has to give it in that form.
  const std::string stored(27, 'n');
  auto list = OpenFaceList("a.qx1");
  const QX1FaceRecord face = ReadFaceListEntry(list.value(), 0).value();
  EXPECT_EQ(face.Name(), stored);
  EXPECT_EQ(face.typeface, 321);

  const FaceNameRenameEntry table[] = {{"Other", "Wrong"}, {stored, "New"}};
  ASSERT_TRUE(RenameFacesInDirectory(table));
  ASSERT_TRUE(FontEngineInit());
  EXPECT_TRUE(GlyphHasInk(Request("New"), 'A', 0));

  work_.Write("cut.qx1", work_.Read("a.qx1").substr(0, sizeof(QX1Header)));
  EXPECT_FALSE(SetFontFileFaceName("cut.qx1", "Name", 1));
  // A file that does not exist is no failure, unlike one whose face record cannot be read.
  EXPECT_TRUE(SetFontFileFaceName("missing.qx1", "Name", 1));
}

// Worth most under the sanitizers.
TEST_F(FontEngine, DamagedFilesAreSurvived) {
  Outline curved = Outline().Box(1, -9, 4, 0).Op(OutlineOp::kCurveTo, {{9, 2}, {9, -9}, {2, -5}});
  TestFont outlines(TestSet::OfOutlines(curved.Rules({{16, 64, 48}}, {{0, -144, 144}})));
  const TestFont bitmaps(TestSet::OfBitmaps(StoredGlyph({1, -3}, {"#.#.#.#.#", "#########", "....#...."})));
  Load(outlines);

  // The fixed seed repeats the same damage on every run.
  std::mt19937 random(3);
  int drawn = 0;
  for (int round = 0; round < 2000; ++round) {
    ByteVector file = (round % 2 ? outlines : bitmaps).File();
    for (int damage = 0; damage < 5; ++damage) {
      // The headers lie at the start and the glyphs at the end.
      const size_t offset = random() % 200;
      // Three of the five bytes are hit near the end and two near the start, with values at the
      // limits of signed and unsigned bytes.
      file[damage % 2 ? offset : file.size() - 1 - offset] = ByteVector{0, 1, 0x7F, 0x80, 0xFF}[random() % 5];
    }
    // The rest may be empty.
    if (round % 7 == 0) file.resize(random() % file.size());
    // Some file systems flush a file that is overwritten.
    FileUnlink("test.qx1");
    work_.Write("test.qx1", file);
    // The result does not matter: if the file was refused, FindFont may return nothing and the
    // round ends there.
    FontEngineAddFontFile("test.qx1");

    FaceInfo query;
    query.size_decipoints = round % 5 ? kSize : 32767;
    // File kind, orientation and variant run through all 32 combinations in 32 rounds. Round 21
    // takes the outlines, orientation 2 and variant 2.
    const auto request = FindFont(Device(round / 2 % 4), query);
    if (!request) continue;
    const int variant = round / 8 % 4;
    GetFontMetrics(*request, variant);
    for (const uint16_t code : {'A', 'H', 'f'}) drawn += Canvas({64, 64}).Draw(*request, code, variant, {32, 32});
  }
  // Guards against a pass in which nearly every file was refused and hardly anything drawn.
  EXPECT_GT(drawn, 1000);
}

}  // namespace
}  // namespace kvx::test
