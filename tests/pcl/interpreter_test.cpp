// Commands in, the interpreter's own state out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builtin_files.h"
#include "job/resource_store.h"
#include "page/page_geometry.h"
#include "pcl/cursor.h"
#include "pcl/environment.h"
#include "pcl/job_control.h"
#include "pcl/state_writer.h"
#include "pcl/text/font_commands.h"
#include "render/bands/band_buffer.h"
#include "runtime/files.h"
#include "runtime/settings.h"
#include "support/test_host.h"

namespace kvx {
namespace {

using test::Pcl;
using testing::EndsWith;

// Starts the interpreter anew for each test, with its settings in a scratch directory. Run begins
// a job, which puts the environment back to its defaults, whereas Feed alone carries on from what
// earlier text left behind. Tests that look at a second step rely on that difference.
class Interpreter : public testing::Test {
 protected:
  Interpreter() {
    SetBuiltinFiles(BuiltinFileTable());
    SetSettingsPaths(dir_.path(), dir_.path());
    StartInterpreter(0);
    EXPECT_TRUE(AllocBandBuffer());
  }
  ~Interpreter() override { ShutdownInterpreter(); }

  // The padding, blanks inside an unfinished sequence, gets all of it parsed.
  static void Feed(std::string_view text) { RunMainLoop(AsBytes(Pcl(text) + Pcl("~") + std::string(128, ' ')), false); }

  static void Run(std::string_view text) {
    ASSERT_TRUE(BeginPclJob(0));
    Feed(text);
  }

  // Collects what an emitter hands to its sink, piece by piece. The true after the comma is the
  // sink's result and tells the emitter to go on. Escapes become ~ so that the text can be
  // compared with the jobs, or fed back as one.
  template <typename Emit>
  static std::string Written(Emit emit) {
    std::string text;
    EXPECT_TRUE(emit([&](Bytes piece) { return text += AsText(piece), true; }));
    std::ranges::replace(text, '\x1b', '~');
    return text;
  }

  // With true, what still has its default value is left out: a job that changes just the macro ID
  // gives ~&f1Y.
  static std::string State() {
    return Written([](const OutputSink& sink) { return PclEmitState(sink, true); });
  }

  // Members are built before the constructor's body and destroyed after the destructor's, so the
  // directory outlives the interpreter.
  test::ScratchDir dir_;
};

TEST_F(Interpreter, MovesTheCursor) {
  constexpr int32_t kHome = 4500;  // half an inch and three quarters of a line
  const std::pair<const char*, Point> cases[] = {
      {"~*p10x20Y~*p+5x-5Y", {360, 3960}},
      {"~&a5L~&a0c2R", {0, kHome + 2400}},
      {"~&a1.5h-9999V", {15, 0}},
      {"~*p99999999999x99999999999Y", {57600, 79200}},
      {"~&u250D~*p1X", {29, kHome}},
      {"~&u97D~*p1X", {74, kHome}},
      {"~&u10D~*p1X", {75, kHome}},
      {"~&u600D~*p1X", {12, kHome}},
      {"~&u99999D~*p1X", {1, kHome}},
      {"~&l8D", {0, 4275}},
      {"A~&l8D", {720, kHome}},
      {"~&l5D\n~=", {0, kHome + 1800}},
      {"~&l0DA\n", {720, kHome}},
      {"~&l2E", {0, 3300}},
      {"~&k7.01HAA", {840, kHome}},
      {"~&k6H~(s12HA", {600, kHome}},
      {"~&k2SA", {432, kHome}},
      {"~&a1H\t", {5760, kHome}},
      {"~(s12H\t", {4800, kHome}},
      {"~&a3M\t", {2880, kHome}},
      {"~&a3M~9\t", {5760, kHome}},
      {"ABC\b\b", {720, kHome}},
      {"~&a2LA\r", {1440, kHome}},
      {"~&k1GA\r", {0, kHome + 1200}},
      {"~&k2GA\n", {0, kHome + 1200}},
      {"~)s12H\x0e"
       "A\x0f"
       "A",
       {1320, kHome}},
      {"~&p3X\r\n\t", {2160, kHome}},
      {"~&t31P\x82\nA", {1440, kHome}},
      {"~&l3F\n\n\n", {0, kHome}},
      {"~&l0l3F\n\n\n", {0, kHome + 3600}},
      {"~*p100x0Y~&a90P", {75600, 2400}},
      {"~*p100x0Y~&f0S~*p0X~&a180P~&f1S", {55200, 75600}},
      {"~*t300R~*p7x0Y~*r1A~*b1Wx~*b3Y~*p+2Y~*b1Wx", {168, 3600 + 7 * 24}},
      {"~*t300R~*p7x0Y~*r50t1A~*b1Wx~*rC", {168, 3600 + 50 * 24}},
      {"~*t300R~*p7x0Y~*r1A~*b5M~*b6W\x04\x01\x0A\x05\x01\x01", {168, 3600 + (266 + 257) * 24}},
      {"~&l1O~*t300R~*p100x0Y~*r1A~*b1Wx", {2376, 3600}},
      {"~%0BPA1016,0;~%1A", {7200, 75600}},
  };
  for (const auto& [job, position] : cases) {
    Run(job);
    EXPECT_EQ(GetCursor().position.x, position.x) << job;
    EXPECT_EQ(GetCursor().position.y, position.y) << job;
  }
}

// Twenty positions, each pushed at its own x; the one pushed beyond them is not kept.
TEST_F(Interpreter, KeepsTwentyCursorPositions) {
  // Push n stores x = n x 24. After 21 pushes the first pop gives 20 x 24 = 480, the twentieth
  // gives 24, and one more on the empty stack leaves the cursor at 99 x 24.
  std::string pushes;
  for (int column = 1; column <= 21; ++column) pushes += "~*p" + std::to_string(column) + "X~&f0S";
  for (const auto& [job, x] : {
           std::pair(pushes + "~&f1S", 20 * 24),
           {pushes + test::Repeated("~&f1S", 20), 24},
           {pushes + test::Repeated("~&f1S", 20) + "~*p99X~&f1S", 99 * 24},
       }) {
    Run(job);
    EXPECT_EQ(GetCursor().position.x, x) << job;
  }
}

TEST_F(Interpreter, TakesOnlyMarginsThatLeaveATextArea) {
  constexpr int32_t kRight = 57600, kBottom = 75600;  // a letter page less half an inch
  // Column 10 still belongs to the text after &a10M, so the right margin is 11 x 720 = 7920 and a
  // left margin at 20 x 720 = 14400 is refused; in the other order the right margin is refused.
  // &l50F ends at 12000 + 50 x 1200 = 72000, but &l57F would reach 80400, past the sheet's 79200,
  // and leaves the bottom as it was.
  const std::pair<const char*, Edges> cases[] = {
      {"~&a10M~&a20L", {.top = 3600, .left = 0, .bottom = kBottom, .right = 7920}},
      {"~&a20L~&a10M", {.top = 3600, .left = 14400, .bottom = kBottom, .right = kRight}},
      {"~&a2.5L~&a200M", {.top = 3600, .left = 1800, .bottom = kBottom, .right = kRight}},
      {"~&a5L~&a9M~9", {.top = 3600, .left = 0, .bottom = kBottom, .right = kRight}},
      {"~&l10E~&l50F", {.top = 12000, .left = 0, .bottom = 72000, .right = kRight}},
      {"~&l10E~&l57F", {.top = 12000, .left = 0, .bottom = kBottom, .right = kRight}},
      {"~&l20F~&l70E~&l-2E", {.top = 3600, .left = 0, .bottom = 27600, .right = kRight}},
      {"~&l20F~&l63E", {.top = 75600, .left = 0, .bottom = kBottom, .right = kRight}},
  };
  for (const auto& [job, margins] : cases) {
    Run(job);
    EXPECT_EQ(static_cast<const Edges&>(Environment().margins), margins) << job;
  }
}

TEST_F(Interpreter, SizesTheSheetAndThePictureFrameFromThePageCommands) {
  struct Case {
    const char* job;
    int32_t size_code;
    Size sheet;
    Size frame;
    int32_t bottom_margin;
  };
  // Letter is 61200 x 79200; its logical page is 57600 wide upright and 76320 on its side. With no default text
  // length the text area runs down to an inch above the sheet's foot.
  const Case cases[] = {
      {"~&l60P", 2, {61200, 72000}, {57600, 64800}, 68400},
      {"~&l200P", 2, {61200, 129600}, {57600, 122400}, 126000},
      {"~&l2P", 2, {61200, 79200}, {57600, 72000}, 75600},
      {"~&l1O~&l30P", 2, {36000, 79200}, {76320, 28800}, 32400},
      {"~&l26A~&l999A", 26, {59520, 84168}, {56112, 76968}, 80568},
      {"~*c720x360Y~*c32767.5X", 2, {61200, 79200}, {7200, 3600}, 75600},
      {"~*c720x360y0X", 2, {61200, 79200}, {57600, 3600}, 75600},
      {"~*c720x360Y~*c-0.0001x-1Y", 2, {61200, 79200}, {7200, 3600}, 75600},
  };
  for (const auto& [job, size_code, sheet, frame, bottom_margin] : cases) {
    Run(job);
    EXPECT_EQ(Environment().page.size_code, size_code) << job;
    EXPECT_EQ(PclGetPageSizeAt(kPclUnitsPerInch), sheet) << job;
    EXPECT_EQ(Environment().picture_frame.size, frame) << job;
    EXPECT_EQ(Environment().picture_frame.anchor, (Point{0, 3600})) << job;
    EXPECT_EQ(Environment().margins.bottom, bottom_margin) << job;
  }
}

// Rows along the width of a turned sheet run to the left, and an image of known height leaves the cursor after it.
TEST_F(Interpreter, RasterRowsMoveTheCursorTheirOwnWay) {
  const std::string at = "~*t300R~*p100x200Y";
  constexpr int32_t kY = 3600 + 4800;  // from the top margin
  const std::string rows = "~*b1W\xff~*b1W\xff";
  // Two rows of 24 take 48 off x = 2400, and a declared height of five rows takes off 120 whether
  // two rows were sent or none. With *r0F the rows run down the page again, so y grows instead.
  const std::pair<std::string, Point> cases[] = {
      {"~&l1O" + at + "~*r3F~*r1A" + rows + "~*rC", {2400 - 48, kY}},
      {"~&l1O" + at + "~*r3F~*r5T~*r1A" + rows + "~*rC", {2400 - 120, kY}},
      {"~&l1O" + at + "~*r3F~*r5T~*r0A~*rC", {2400 - 120, 1200}},
      {"~&l1O" + at + "~*r0F~*r5T~*r0A" + rows, {2400, kY + 48}},
      {at + "~*r3F~*r5T~*r0A~*rC", {0, kY + 120}},
  };
  for (const auto& [job, cursor] : cases) {
    Run(job);
    EXPECT_EQ(GetCursor().position, cursor) << job;
  }
}

TEST_F(Interpreter, TakesALowerCaseSymbolSetForItsCapital) {
  Run("~(8u~)10U");
  // The number is 8 x 32 + ('U' - 64) = 277; a small u taken as it stands would give 309.
  EXPECT_EQ(Environment().fonts[FontSlot::kPrimary].symbol_set, 277);
  EXPECT_EQ(Environment().fonts[FontSlot::kSecondary].symbol_set, 341);
}

TEST_F(Interpreter, PitchModesSetBothSelectionsUnlessNegativeKeepingTheFractionOfModesZeroAndFour) {
  struct Case {
    const char* job;
    std::pair<int32_t, int32_t> primary, secondary;  // pitch and height in hundredths
  };
  // &k0.5S adds its half to both pitch 10 and height 12, giving 1050 and 1250, while &k2.5S is the
  // same as &k2S. Modes -2 and 3 leave the primary font at 12 and 6 and the secondary at its
  // defaults.
  for (const auto& [job, primary, secondary] : {
           Case{"~&k2S", {1666, 805}, {1666, 805}},
           Case{"~(s12h6V~&k0S", {1000, 1200}, {1000, 1200}},
           Case{"~(s12h6V~)s8h5V~&k4S", {1200, 1000}, {1200, 1000}},
           Case{"~(s12h6V~&k-2S", {1200, 600}, {1000, 1200}},
           Case{"~(s12h6V~&k3S", {1200, 600}, {1000, 1200}},
           Case{"~&k0.5S", {1050, 1250}, {1050, 1250}},
           Case{"~&k4.25S", {1225, 1025}, {1225, 1025}},
           Case{"~&k2.5S", {1666, 805}, {1666, 805}},
       }) {
    Run(job);
    const auto& fonts = Environment().fonts;
    EXPECT_EQ(std::pair(fonts[FontSlot::kPrimary].pitch, fonts[FontSlot::kPrimary].height), primary) << job;
    EXPECT_EQ(std::pair(fonts[FontSlot::kSecondary].pitch, fonts[FontSlot::kSecondary].height), secondary) << job;
  }
}

TEST_F(Interpreter, DefinesASymbolSetUnderTheLastIdCodeWhateverTheEnvironment) {
  // The ID outlives both a reset and the return from a macro that set it, so it must stay out of
  // what those two restore.
  for (const auto& [job, definition] : {
           std::pair("~*c9R~(f3Wabc", "~*c9R~(f3Wabc"),
           {"~*c9R~E~(f3Wabc", "~*c9R~(f3Wabc"},
           {"~&f1y0X~*c9R~&f1X~&f3X~(f3Wabc", "~*c9R~(f3Wabc"},
           {"~(f3Wabc", "~*c0R~(f3Wabc"},  // a new job starts from 0
       }) {
    Run(job);
    EXPECT_THAT(Written([](const OutputSink& sink) { return WriteResources(sink, false); }), EndsWith(definition))
        << job;
  }
}

TEST_F(Interpreter, OnlySomeCharacteristicsCancelASelectionById) {
  for (const auto& [job, id] : {std::pair("~(7X~(s12V", 7), {"~(7X~(s0B", 7}, {"~(7X~(s3B", -1}, {"~(7X~(s3T", -1}}) {
    Run(job);
    EXPECT_EQ(Environment().fonts.Active().font_id, id) << job;
  }
}

TEST_F(Interpreter, DescribesTheActiveFontInTheEnginesUnits) {
  // The shift-out makes the secondary font active, so the request has to come from the ) command:
  // 1800 / 16.66 gives 108 dots. Half a point would be 5 decipoints, yet the request holds 10.
  Run("~&a90P~)s16.66h0.5V\x0e");
  const FontDescription font = BuildFontRequestFromSelection();
  EXPECT_EQ(font.width_dots, 108);
  EXPECT_EQ(font.height_decipoints, 10);
  EXPECT_EQ(font.quadrant, 3);
  Feed("~)s0H");
  EXPECT_EQ(BuildFontRequestFromSelection().width_dots, 0);
}

TEST_F(Interpreter, ACallGivesTheEnvironmentBackAndAnExecuteDoesNot) {
  // &f1y0X records up to &f1X, and &f3X calls the macro. Afterwards just the macro ID, set outside
  // the recording, is left, and the device origin is the upright one, so the page transform was
  // restored along with the environment.
  Run("~&f1y0X~&l1o50U~&k6H~*v2T~&f1X~&f3X");
  EXPECT_EQ(State(), "~&f1Y");
  EXPECT_EQ(CursorToDevice({}), (Point{450, 0}));
  Feed("~&f2X");
  // The turned page stays: its frame is 76320 wide and 61200 - 7200 = 54000 high, written in
  // tenths as 7632 and 5400.
  EXPECT_EQ(State(), "~&l1O~&l50.000U~&f1Y~*v2T~&k6.000H~*c7632.000X~*c5400.000Y");
}

TEST_F(Interpreter, WrittenStateReadsBackAsTheSameEnvironment) {
  for (const char* job : {
           "~&l2h26a1o3x1s2G~&l-7.5z12U~&u600D~&k3G~&l0l7.25C", "~&a10l60M~&l4e30F", "~&a270P~&k7H~&a3l40M",
           "~(s12H~)10U~)s1p14v1s3b4101T\x0e~&d3D~&t31P~*c5d65e9R", "~&f5y4x0Y", "~*t150R~*r0f30s40T~*t144h96V~*b2M",
           "~*c30g12h40B~*v2t1n1O~*l90O~*p10x20y1R", "~*p300x600Y~*c0t1440x720y4k2.5L~%0BRO90;SC0,10,0,20;FT10,30;~%0A",
           "~&l-0.5z-0.25U",   // under a decipoint, yet negative
           "~(s11H~&a10l20M",  // columns of the font's own HMI, which the grid of dots rounds
       }) {
    SCOPED_TRACE(job);
    Run(job);
    const std::string written = State();
    // Saved before the next Run, which replaces the live environment. Equal text alone would not
    // show a setting that the writer leaves out, so the environments are compared as well.
    const PclEnvironment expected = PclSaveEnvironment();
    Run(written);
    EXPECT_EQ(State(), written);
    const PclEnvironment actual = PclSaveEnvironment();
    EXPECT_TRUE(actual.page == expected.page && actual.margins == expected.margins);
    EXPECT_TRUE(actual.spacing == expected.spacing && actual.raster == expected.raster && actual.fill == expected.fill);
    EXPECT_TRUE(actual.hpgl == expected.hpgl && actual.picture_frame.anchor == expected.picture_frame.anchor);
    EXPECT_EQ(actual.macro_id, expected.macro_id);
    EXPECT_EQ(actual.fonts[FontSlot::kPrimary].pitch, expected.fonts[FontSlot::kPrimary].pitch);
  }
}

TEST_F(Interpreter, WritesChangesOnceAndStopsWhenRefused) {
  Run("~&l720Z");
  EXPECT_EQ(Written(PclEmitChanges), "~&l720.000Z");
  EXPECT_EQ(Written(PclEmitChanges), "");
  EXPECT_FALSE(PclEmitState([](Bytes) { return false; }, true));
  // With false the text begins with a reset and a few basic settings; &l720Z is not in it,
  // although the job gave it.
  EXPECT_EQ(Written([](const OutputSink& sink) { return PclEmitState(sink, false); }),
            "~E~&l0A~&l0s0O~&k0G~(8U~(s10.00h12.00v0p0s0b3T");
}

TEST_F(Interpreter, WritesChangesThatReadBackAsThem) {
  const struct {
    const char* job;
    const char* then;
    const char* changes;
  } cases[] = {
      // The default font alone would lose the height that it was given afterwards.
      {"~(s4101T", "~(3@~(s14V", "~(3@~(s14.00v10.00h0p0s0b3T"},
      // No command unsets the IDs of the next download or the raster size; written, their magnitudes would name font 1
      // and a raster of one row.
      {"~*c5d7e9R~*r10s20T~*t300h200V~&f3y4X", "~E", "~&f5X~&f0Y"},
  };
  for (const auto& [job, then, changes] : cases) {
    Run(job);
    // The result is thrown away: the call sets the point from which the later changes are counted.
    Written(PclEmitChanges);
    Feed(then);
    EXPECT_EQ(Written(PclEmitChanges), changes) << job << then;
  }
}

// The data of each block is a command of its own, which must not run.
TEST_F(Interpreter, NamesWhatItDoesNotCarryOutAndSkipsItsData) {
  // The byte counts take in ~&a1N exactly: the escape and four characters make 5, and *v11W has
  // six numbers before them, 6 + 5 = 11. If the data ran, a Negative Motion line would appear in
  // the log. The macro with &l1M gives one line although it is both recorded and called.
  const std::pair<const char*, const char*> cases[] = {
      {"~&a1N", "Warning : Negative Motion not supported"},
      {"~&l1M", "Warning : Media Type not supported"},
      {"~&n5W~&a1N", "Warning : Alphanumeric Id not supported"},
      {"~*c1S", "Warning : Symbol Set Control not supported"},
      {"~*g5W~&a1N", "Warning : Planar Direct not supported"},
      {"~*i5W~&a1N", "Warning : Viewing Illuminant not supported"},
      {"~*l1R", "Warning : Pixel Placement not supported"},
      {"~*l5W~&a1N", "Warning : Color Tables not supported"},
      {"~*m5W~&a1N", "Warning : Color Tables not supported"},
      {"~*o1D", "Warning : Depletion not supported"},
      {"~*o1Q", "Warning : Shingling not supported"},
      {"~*o1M", "Warning : Print Quality not supported"},
      {"~*r1Q", "Warning : Raster Quality not supported"},
      {"~*t1I", "Warning : Gamma Correction not supported"},
      {"~*t1J", "Warning : Render Algorithm not supported"},
      {"~*t1K", "Warning : Raster Scale not supported"},
      {"~*s1M", "Warning : Free space escape is not supported."},
      {"~&k3S", "Warning : Bad font pitch value"},
      {"~&i5W~&a1N~*o5W~&a1N~+m5W~&a1N~&a1O~&k1W~*v1V", ""},
      {"~&f1y0X~*o5W~&a1N~&l1M~&f1X~&f3X~*v11W\1\1\1\10\10\10~&a1N", "Warning : Media Type not supported"},
      {"~%-12345X@PJL ENTER LANGUAGE = PCLXL\r\n", "Error : PCLXL (PCL6) is not supported."},
  };
  for (const auto& [job, line] : cases) {
    ASSERT_TRUE(BeginPclJob(0));
    GetSettings().no_log = false;
    std::filesystem::remove(std::filesystem::path(dir_.path()) / "kvx32.log");
    Feed(job);
    EXPECT_EQ(dir_.Read("kvx32.log"), *line ? std::string(line) + "\n" : "") << job;
  }
}

}  // namespace
}  // namespace kvx
