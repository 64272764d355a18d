/*
 * Checks how a font request turns into a loaded font, from the score of one candidate up to the
 * face, height and spacing a selection ends with. The scoring tests work on bare objects; the
 * others begin a job in a scratch folder, alter that folder and read the result back through the
 * loaded font's metrics. Fonts and maps placed there count only after a new job or a reload. The
 * current font, the page and the loaded slots are shared state, so the order of selections and
 * page ends matters.
 */
#include "fonts/catalogue/font_choice.h"

#include "fontengine/face_list.h"
#include "fonts/catalogue/catalogue.h"
#include "fonts/font_layer.h"
#include "fonts/typefaces.h"
#include "runtime/byte_writer.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

using FontChoiceTest = test::FontLayerTest;

// Pitch is in hundredths of a character per inch and height in hundredths of a point: Fixed(1200,
// 1200, 3) asks for 12 characters an inch at 12 points.
FontSelection Fixed(int32_t pitch, int32_t height, int32_t typeface, int32_t weight = 0, int32_t style = 0) {
  return {.symbol_set = 277,
          .pitch = pitch,
          .height = height,
          .style = style,
          .stroke_weight = weight,
          .typeface = typeface};
}

FontSelection Proportional(int32_t height, int32_t typeface, int32_t weight = 0, int32_t style = 0) {
  FontSelection selection = Fixed(1000, height, typeface, weight, style);
  selection.spacing = 1;
  return selection;
}

TEST(FontScoreTest, EachCharacteristicEarnsItsPoints) {
  // The symbol set's 500,000 points outweigh pitch (200,000), height (50,050) and weight (1,000)
  // together. Widths are in 1800ths of an inch, so a pitch of 1200 is 150 wide and misses the
  // requested 180 by 30, which costs 60,000 points. An exact bitmap beats a scalable font by 200
  // points on pitch or 50 on height, and an unbound font beats one for any symbol set by a single
  // point.
  const struct {
    const char* what;
    FontTraits font;
    FontCriteria request;
    int32_t points;  // beyond those for spacing and style, which always agree
  } cases[] = {
      {"exact pitch", {.pitch = 1000, .weight = 1}, {.width = 180}, 200'000},
      {"12 for 10 an inch", {.pitch = 1200, .weight = 1}, {.width = 180}, 140'000},
      {"a pitch far off", {.pitch = 1000, .weight = 1}, {.width = 180 + 6554}, 0},
      {"scalable pitch", {.weight = 1}, {.width = 180}, 199'800},
      {"exact bitmap height", {.spacing = 1, .size = 100, .weight = 1}, {.height = 100, .spacing = 1}, 50'050},
      {"scalable height", {.spacing = 1, .weight = 1, .type = FontType::kScalable}, {.spacing = 1}, 50'000},
      {"same weight", {.weight = 3}, {.weight = 3}, 199'800 + 1'000},
      {"less bold", {.weight = 1}, {.weight = 3}, 199'800 + 990},
      {"light for bold", {.weight = -3}, {.weight = 3}, 199'800},
      {"by ID", {.font_id = 0, .weight = 1}, {.font_id = 0}, 10'199'800},
      {"special purpose", {.weight = 1, .style = 32}, {.style = 32}, 20'199'800},
      {"any symbol set", {.weight = 1, .symbol_set = kAnySymbolSet}, {}, 699'800},
      {"unbound", {.weight = 1, .symbol_set = kUnboundSymbolSet}, {}, 699'801},
  };
  for (auto [what, traits, request, points] : cases) {
    CAvailFont font;
    static_cast<FontTraits&>(font) = traits;
    request.symbol_set = 277;
    request.typeface = 9;
    EXPECT_EQ(font.Score(request), points + 105'000) << what;
  }
}

// A host face needs more than a good score elsewhere: with neither its ID nor its typeface it gets
// 0. Typeface 3 still reaches 4099, which is 4096 + 3, and ID 450 lets the face in despite
// typeface 5.
TEST(FontScoreTest, AHostFaceAnswersOnlyItsIdOrItsTypeface) {
  CAvailFont courier_new;
  courier_new.typeface = 4099;
  courier_new.win_font = true;
  courier_new.font_id = 450;
  const struct {
    FontCriteria request;
    bool candidate;
  } cases[] = {
      {{.typeface = 4099}, true},
      {{.typeface = 3}, true},
      {{.typeface = 5}, false},
      {{.font_id = 450, .typeface = 5}, true},
      {{.font_id = 451, .typeface = 5}, false},
  };
  for (const auto& [request, candidate] : cases) {
    EXPECT_EQ(courier_new.Score(request) > 0, candidate) << request.typeface << " " << request.font_id;
  }
}

TEST(FontScoreTest, OfFontsThatScoreAlikeTheFirstIsChosenAndOnlyOneThatBeatsTheLastList) {
  CAvailFontList list;
  list.Append(std::make_unique<CAvailFont>());
  CAvailFont& second = list.Append(std::make_unique<CAvailFont>());
  // SelectBest reads the score to beat from this variable and raises it to the winner's. An equal
  // score does not win, so the variable must go back to 0 before each independent search.
  int32_t best = 0;
  EXPECT_EQ(list.SelectBest({}, best), list.First());
  EXPECT_GT(best, 0);
  EXPECT_EQ(list.SelectBest({}, best), nullptr);
  second.weight = 1;
  best = 0;
  EXPECT_EQ(list.SelectBest({.weight = 1}, best), &second);
  best = 0;
  EXPECT_EQ(CAvailFontList().SelectBest({}, best), nullptr);
}

TEST_F(FontChoiceTest, RequestsGetTheNearestFontThatExists) {
  // The hmi column is in 7200ths of an inch: pitch 1666 gives 7200 / 16.66 = 432. In the Courier
  // New row the pitch decides the size: its characters are 0.6 of the size wide, so 8 an inch need
  // 150 decipoints, not the requested 120.
  const struct {
    FontSelection request;
    const char* with_builtin_fonts;
    const char* with_catalogue_fonts;
    int32_t hmi;  // with the catalogue's fonts
  } cases[] = {
      {Courier(), "HPCOB 120", "HPCOB 120", 720},
      {Fixed(1200, 1200, 3, 3, 1), "HPCOB2 100", "HPCOB2 100", 600},
      {Fixed(1666, 850, 0), "ZANDUMS8 75", "ZANDUMS8 75", 432},
      {Fixed(1500, 1400, 4102), "ZANDUMS8 75", "HPLTH 80", 480},
      {Fixed(1500, 840, 4102, 3), "ZANDUMS8 75", "HPLTHB 84", 480},
      {Fixed(800, 1200, 4099, 3, 1), "HPCOB2 120", "COURIER NEW BOLD ITALIC 150", 900},
      {Proportional(1000, 4101), "HPCOB 100", "HPMAR 100", 312},
      {Proportional(1200, 4148, 3, 5), "HPCOBB 120", "HPZNC2 120", 400},
      {Proportional(50, 16602, 0, 1), "HPCOBI 100", "ARIAL ITALIC 10", 24},
      {Proportional(1200, 777), "HPCOB 120", "HPMAR 120", 360},
  };
  for (const auto& c : cases) EXPECT_EQ(FaceOf(Realised(c.request)), c.with_builtin_fonts) << c.with_catalogue_fonts;

  // A face found missing in one job is looked for again in the next.
  InstallCatalogueFonts();
  for (const auto& c : cases) {
    const FontSelection selection = Realised(c.request);
    EXPECT_EQ(FaceOf(selection), c.with_catalogue_fonts);
    EXPECT_EQ(selection.hmi, c.hmi) << c.with_catalogue_fonts;
    EXPECT_GT(selection.underline_distance, 0) << c.with_catalogue_fonts;
  }
}

TEST_F(FontChoiceTest, AMissingFaceIsReportedOnceAJob) {
  GetSettings().no_log = false;
  Realised(Proportional(1000, 16602));
  Realised(Proportional(1400, 16602));
  const std::string log = dir_.Read("kvx32.log");
  const std::string warning = "Font missing: 'Arial Italic' - substitution will occur.";
  // Both searches meet at one place only if the warning occurs once. Two failed searches would be
  // equal too, so its presence is checked first.
  EXPECT_NE(log.find(warning), std::string::npos);
  EXPECT_EQ(log.find(warning), log.rfind(warning));
}

// The font map of another machine may list thousands of faces that this one lacks. Each is sought once, and one scan
// passes over them all, well within what a job may spend on its fonts.
TEST_F(FontChoiceTest, ThousandsOfMissingFacesCostOneScan) {
  std::string map = "[Optional]\n";
  for (int i = 0; i < 20000; ++i) map += " -1 30000 Absent" + std::to_string(i) + " 1 0 0 0 0 1 277 2000 0 0 100\n";
  dir_.Write("kvx32.map", map);
  StartJob();
  ASSERT_EQ(Catalogue().optional.size(), 20000u);
  const std::string courier = FaceOf(Realised(Courier()));
  EXPECT_EQ(FaceOf(Realised(Proportional(1200, 30000))), FaceOf(Realised(Proportional(1200, 16602))));
  EXPECT_EQ(FaceOf(Realised(Courier())), courier);
  EXPECT_EQ(ErrorStatus(), 0);
}

TEST_F(FontChoiceTest, InstalledFacesMayShareATypefaceNumber) {
  InstallCatalogueFonts();
  ASSERT_TRUE(SetFontFileFaceName("Hpmar.qx1", "Symbol", 0));
  ASSERT_TRUE(SetFontFileFaceName("Hpzan.qx1", "House", 0));
  dir_.Write("kvx32.map", "[Optional]\n -1 30000 House 1 0 0 0 0 1 -1 2000 0 1 100");
  StartJob();
  EXPECT_EQ(FaceOf(Realised(Proportional(1000, 16686))), "SYMBOL 100");
  EXPECT_EQ(FaceOf(Realised(Proportional(1000, 30000))), "HOUSE 100");
}

TEST_F(FontChoiceTest, AReloadFindsTheFontFolderAndTheMapAsTheyAreNow) {
  EXPECT_EQ(FaceOf(Realised(Proportional(1000, 4101))), "HPCOB 100");
  std::filesystem::copy(KVX_FONTS_DIR, dir_.path());
  dir_.Write("kvx32.map", "[Optional]\n 77 4101 HPMARB 1 0 0 3 0 1 -1 2000 0 0 100");
  // No new job begins here, so ReloadFonts alone has to reread both the folder and the map.
  ASSERT_TRUE(ReloadFonts());
  EXPECT_EQ(FaceOf(Realised(Proportional(1000, 4101))), "HPMAR 100");
  EXPECT_EQ(FaceOf(ById(77)), "HPMARB 120");
}

TEST_F(FontChoiceTest, ALoadedFontTellsItsFaceAndHeightUntilTheSlotsAreCleared) {
  const FontSelection courier = Realised(Courier());
  const auto loaded = LoadedFontTypefaceAndHeight(courier.handle);
  ASSERT_TRUE(loaded);
  // The value is in sixths of a dot: 120 decipoints are a sixth of an inch, 50 dots at 300 an
  // inch, and 50 * 6 = 300.
  EXPECT_EQ(loaded->height_dots, 300);
  EXPECT_EQ(ToUpper(GetFaceInfo()[FaceIndexOfTypeface(loaded->typeface)].name), "HPCOB");
  EXPECT_GT(FaceIndexOfTypeface(FindFaceByName("HPCOB2")->typeface), 0u);
  EXPECT_EQ(FaceIndexOfTypeface(65000), 0u);

  // Clearing leaves the current handle as it was, so it names no loaded font until something is
  // selected again.
  ClearLoadedFonts();
  EXPECT_FALSE(LoadedFontTypefaceAndHeight(courier.handle));
  EXPECT_EQ(CurrentFontHandle(), courier.handle);
  EXPECT_EQ(FaceOf(Realised(Courier())), "HPCOB 120");
}

TEST_F(FontChoiceTest, ChoiceEndsOnSomeFaceWhenNoCataloguedOneExists) {
  InstallCatalogueFonts();
  // The list is a count followed by typeface numbers, 16 bits each, low byte first. It leaves the
  // next job one face for any request.
  ByteWriter only_one_face;
  only_one_face.U16LE(1);
  only_one_face.U16LE(FindFaceByName("Times New Roman Bold")->typeface);
  dir_.Write("vgf.lst", only_one_face.Release());
  StartJob();
  EXPECT_EQ(FaceOf(Realised(Courier())), "TIMES NEW ROMAN BOLD 120");
}

TEST_F(FontChoiceTest, SelectionByIdTakesOverTheFontsCharacteristics) {
  InstallCatalogueFonts();
  const FontSelection selection = ById(725);
  EXPECT_EQ(FaceOf(selection), "ARIAL 70");
  EXPECT_EQ(selection.height, 700);
  EXPECT_EQ(selection.spacing, 1);
  const FontSelection natural = Realised(Proportional(700, 16602));
  EXPECT_GT(LoadedFontEscapement('W', selection.handle, 0), LoadedFontEscapement('W', natural.handle, 0));
}

TEST_F(FontChoiceTest, AGivenPitchSpacesAFixedFontWhateverItsOwn) {
  FontSelection selection = Fixed(1100, 1200, 3);
  EXPECT_EQ(Realised(selection).hmi, 600);
  // Without this bit the font's own 12 characters an inch give 7200 / 12 = 600. With it the
  // requested 11 count: 7200 / 11 is cut to 654, and 1800 / 11, in sixths of a dot, to 163.
  selection.given = MaskOf(FontCharacteristic::kPitch);
  EXPECT_EQ(Realised(selection).hmi, 654);
  EXPECT_EQ(Realised(selection).hmi_dots, 163);
}

TEST_F(FontChoiceTest, AnAssignedIdKeepsItsFontAcrossPagesAndTurnsWithTheText) {
  AssignFontId(9, Realised(Fixed(1200, 1200, 3, 3)).handle);
  // Only Courier is named as a font to keep, so the assignment to ID 9 has to preserve the other.
  EndPageFonts(Realised(Courier()).handle, kNoFont);

  FontSelection landscape = Courier();
  landscape.direction = 1;
  const FontSelection turned = ById(9, landscape);
  EXPECT_EQ(FaceOf(turned), "HPCOBB 100");
  EXPECT_EQ(GetLoadedFont(turned.handle)->key.orientation, 3);
  EXPECT_EQ(turned.hmi, 600);

  ResetDownloadedResources();
  EXPECT_EQ(FaceOf(ById(9)), "HPCOB 120");
}

TEST_F(FontChoiceTest, TheDeviceOfAFontAddsTheTextsDirectionToThePagesRotation) {
  // The expected value is the page's rotation less the text's direction, modulo 4: direction 1 on
  // rotation 0 gives 3, direction 2 on rotation 3 gives 1.
  const struct {
    int32_t direction;  // quarter turns of the text
    int32_t rotation;   // of the page
    int32_t orientation;
  } cases[] = {{0, 0, 0}, {1, 0, 3}, {2, 0, 2}, {3, 0, 1}, {1, 1, 0}, {0, 1, 1}, {3, 3, 0}, {2, 3, 1}};
  for (const auto& c : cases) {
    CurrentPage().rotation = c.rotation;
    FontSelection selection = Courier();
    selection.direction = c.direction;
    EXPECT_EQ(GetLoadedFont(Realised(selection).handle)->key.orientation, c.orientation)
        << c.direction << " on " << c.rotation;
  }
  CurrentPage() = {};
}

TEST_F(FontChoiceTest, AnIdAssignedWithoutAFontLeavesTheSelectionUnrealised) {
  // An ID bound to no font differs from an unknown ID: it yields no font, while after
  // ReleaseFontId the selection's own characteristics decide.
  AssignFontId(5, kNoFont);
  const FontSelection selection = ById(5);
  EXPECT_FALSE(selection.realised);
  EXPECT_EQ(selection.handle, kNoFont);
  ReleaseFontId(5);
  EXPECT_EQ(FaceOf(ById(5)), "HPCOB 120");
}

TEST_F(FontChoiceTest, ASavedSelectionGetsItsFontBackAfterItsSlotWasReused) {
  FontSelection saved = Realised(Fixed(1000, 1200, 3, 3));
  EndPageFonts(Realised(Courier()).handle, kNoFont);
  // Proves that the slot was reused. The saved handle now names another font, so ActivateFont
  // cannot go by the handle alone.
  ASSERT_EQ(Realised(Fixed(1200, 1200, 3, 0, 1)).handle, saved.handle);
  ActivateFont(saved);
  EXPECT_EQ(FaceOf(saved), "HPCOBB 120");
  EXPECT_EQ(CurrentFontHandle(), saved.handle);
}

TEST_F(FontChoiceTest, WithEverySlotTakenASelectionHasNoFontUntilThePageEnds) {
  FontSelection selection = Courier();
  // One round more than there are slots, each with its own symbol set so that no loaded font can
  // be shared. The last request finds no room, which sets no error status.
  for (int i = 0; i <= limits::kLoadedFonts; ++i) {
    selection.symbol_set = 1000 + i;
    SelectFontByCharacteristics(selection);
  }
  EXPECT_FALSE(selection.realised);
  EXPECT_EQ(CurrentFontHandle(), kNoFont);
  EXPECT_FALSE(LoadedFontHasGlyph('A', CurrentFontHandle(), 0));
  EXPECT_EQ(ErrorStatus(), 0);

  EndPageFonts(selection.handle, kNoFont);
  ActivateFont(selection);
  EXPECT_TRUE(LoadedFontHasGlyph('A', CurrentFontHandle(), 0));
}

TEST_F(FontChoiceTest, EachFontMeasuresInItsOwnSymbolSetWhicheverWasUsedLast) {
  InstallCatalogueFonts();
  FontSelection latin1 = Proportional(1200, 4101);
  latin1.symbol_set = 14;
  const FontHandle handle = Realised(latin1).handle;
  const int32_t ae_ligature = LoadedFontEscapement(0xC6, handle, 0);
  // Code 0xC6 is the AE ligature in symbol set 14 and something narrower in 277. This measurement
  // comes between the two of the first font to show that it leaves no trace.
  EXPECT_LT(LoadedFontEscapement(0xC6, Realised(Proportional(1200, 4101)).handle, 0), ae_ligature);
  EXPECT_EQ(LoadedFontEscapement(0xC6, handle, 0), ae_ligature);
}

TEST_F(FontChoiceTest, AnAliasIsSelectedByItsId) {
  AddFontAlias({.symbol_set = 277, .width = 150, .height = 100, .weight = 1, .typeface = 3}, 40);
  EXPECT_EQ(FaceOf(ById(40)), "HPCOBB 100");
}

TEST_F(FontChoiceTest, TheCrossReferenceMapsTheTypefacesWhoseFaceExists) {
  ByteWriter file;
  for (const uint32_t number : {0x6969, 3}) file.U32LE(number);  // the third record is cut off
  // Each record is a 32-bit number and a name filled up to 128 bytes. Here hpcob gets 78 and HPCOB
  // 77, so the unmapped 78 shows that letter case matters in this file.
  for (const std::string_view name : {"hpcob", "HPCOB"}) {
    file.U32LE(name == "HPCOB" ? 77 : 78);
    file.Append(AsBytes(name));
    file.Fill(128 - name.size());
  }
  dir_.Write("quillex.sfx", file.Release());
  LoadTypefaceXref();
  EXPECT_EQ(MapTypefaceNumber(77), FindFaceByName("HPCOB")->typeface);
  EXPECT_EQ(MapEngineTypefaceNumber(MapTypefaceNumber(77)), 77);
  EXPECT_EQ(MapTypefaceNumber(78), 78);
  FreeTypefaceXref();
}

}  // namespace
}  // namespace kvx
