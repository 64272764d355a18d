/*
 * Renders small pages through the whole band pipeline to a host that records what it is told. A
 * test starts from a clean state, sets the host's wishes, adds objects to the display list and
 * renders; rendering builds the palette, notes whether the page uses colour and then calls the
 * host for the page, its copies and their rows. From these calls the host rebuilds the pixels of
 * the latest copy, which are compared with an expected page or with the box around the ink. The
 * host is one global record, and starting afresh clears it, so wishes have to be set after that.
 */
#include "render/bands/render_page.h"

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <tuple>

#include "job/allowance.h"
#include "page/page_geometry.h"
#include "page/records.h"
#include "render/bands/band_buffer.h"
#include "render/bands/colour_list.h"
#include "render/bands/delivery.h"
#include "render/blit/rop.h"
#include "render/colour/colour.h"
#include "render/colour/page_colours.h"
#include "render/colour/page_palette.h"
#include "render/objects/display_list.h"
#include "render/objects/shapes.h"
#include "runtime/errors.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace kvx {
namespace {

using testing::ElementsAre;

// So coarse that the margin is one pixel.
constexpr int32_t kDpi = 6;
// Internal units in one device pixel; the helpers multiply by it so that tests can speak of
// pixels.
constexpr int32_t kDots = kInternalResolution / kDpi;
// Red is the low byte of a colour key and blue the third.
constexpr ColourKey kRed = 0x0000FF;
constexpr ColourKey kBlue = 0xFF0000;

// Notes every call, and puts the rows where the calls say.
struct RecordingHost {
  uint32_t Called(std::string call) {
    calls.push_back(std::move(call));
    // The call is noted first, so cancel_at counts from 1 and its default of 0 never cancels.
    return calls.size() == cancel_at ? KVX_CANCEL : 2;
  }

  void Take(size_t skipped, size_t count, const uint8_t* rows) {
    // Skipped rows only move the position on; they keep the white they were given when the copy
    // began.
    next_row += skipped;
    for (size_t row = 0; row < count; ++row, ++next_row) {
      last_row.assign(rows + row * page.row_bytes, rows + (row + 1) * page.row_bytes);
      // Checked access makes a row beyond the copy throw instead of writing past the pixels.
      for (size_t x = 0; x < page.width; ++x) pixels.at(next_row * page.width + x) = ColourAt(x);
    }
  }

  ColourKey ColourAt(size_t x) const {
    const size_t bits = page.bits_per_pixel;
    const uint8_t* bgr = &last_row[x * bits / 8];
    // Below 24 bits a pixel is an index into a palette of four-byte entries, which start with
    // blue, green and red. At 4 bits, pixel 1 is in byte 0 with a shift of 0, the low half.
    if (bits < 24) bgr = page.palette + 4 * (*bgr >> (8 - bits - x * bits % 8) & ((1 << bits) - 1));
    return MakeColourKey(bgr[2], bgr[1], bgr[0]);
  }

  // For this and the number of copies, 0 keeps what the renderer proposes.
  uint32_t band_rows = 0;
  uint32_t copies = 0;
  uint32_t capabilities = 0;
  size_t cancel_at = 0;

  std::vector<std::string> calls;
  std::vector<uint32_t> queries;                           // the versions QueryCapabilities was asked with
  std::vector<std::pair<uint32_t, int32_t>> copies_begun;  // rows and colour flag
  std::vector<std::vector<ColourKey>> colour_lists;
  HostPageInfo page = {};
  // Refilled whenever a copy begins, so after a page they show its last copy.
  std::vector<ColourKey> pixels;
  // The row as it was sent, padding included.
  ByteVector last_row;
  size_t next_row = 0;
};

// Global, because the callbacks are lambdas without captures and have nowhere else to put what
// they see.
RecordingHost host;

// Each callback ends in Called, so that any of them can be the one that cancels. BeginPage may
// change the number of rows in a band and of copies, and the page is recorded after those changes.
constexpr HostCallbacks kCallbacks = {
    .BeginPage =
        [](HostContext, HostPageInfo* page, uint32_t, uint32_t) {
          if (host.band_rows != 0) page->band_rows = host.band_rows;
          if (host.copies != 0) page->copies = host.copies;
          host.page = *page;
          return host.Called("page");
        },
    .BeginCopy =
        [](HostContext, uint32_t rows, int32_t uses_colour, uintptr_t) {
          host.copies_begun.emplace_back(rows, uses_colour);
          host.pixels.assign(size_t{rows} * host.page.width, kWhite);
          host.next_row = 0;
          return host.Called("copy");
        },
    .SendLines =
        [](HostContext, uint32_t count, const uint8_t* rows) {
          host.Take(0, count, rows);
          return host.Called(Format("lines %u", count));
        },
    .EndCopy = [](HostContext) { return host.Called("end"); },
    .SendBand =
        [](HostContext, int32_t skipped, int32_t count, const uint8_t* rows, uint32_t, uint32_t, int32_t colours,
           const uint8_t* list) {
          // A null pointer for the rows goes with a count of zero and with no other.
          EXPECT_EQ(rows == nullptr, count == 0);
          host.Take(static_cast<size_t>(skipped), static_cast<size_t>(count), rows);
          host.colour_lists.emplace_back();
          for (; colours > 0; --colours, list += 4) {
            // A list entry takes four bytes too, but starts with red, whereas the palette starts
            // with blue.
            host.colour_lists.back().push_back(MakeColourKey(list[0], list[1], list[2]));
          }
          return host.Called(Format("skip %d send %d", skipped, count));
        },
    .QueryCapabilities =
        [](uint32_t version) {
          host.queries.push_back(version);
          return host.capabilities;
        },
};

class PageRendering : public testing::Test {
 protected:
  PageRendering() { Start(); }
  ~PageRendering() override {
    ResetPageGraphics();
    FreeBandBuffer();
    ResetSettings();
    // Clears the error that a test may have caused on purpose, so that the next one does not begin
    // with it.
    SetErrorStatus(0);
  }

  static void Start(uint32_t version = 3, bool colour_host = true) {
    // Comes first, as the rest sets up the page for a host without wishes. The patterns are
    // initialised before the first brush is requested.
    host = {};
    SetDeviceResolution(kDpi, kDpi);
    SetHostCallbacks(kCallbacks, version);
    SetRowAlignment(4);
    SetBandBufferSize(0);
    ResetPageAllowance();
    ResetPageGraphics();
    InitPatterns();
    ColourJobInit(colour_host, 24, 0);
    ColourPageReset();
  }

  static void AddRect(const Rect& pixels, ColourKey colour = kBlack, ClipId clip = kNoClip) {
    const BrushId brush = FindOrCreateBrush({.rop = kDefaultRop | kRopPatternOpaque | kRopSourceOpaque});
    AddRectObject({{pixels.x * kDots, pixels.y * kDots}, {pixels.width * kDots, pixels.height * kDots}, 0, brush},
                  clip);
    // The colour is put into the object just appended. It is registered here because Render builds
    // the palette from what has been registered by then.
    GetDisplayList().back()->colour = RegisterRgbColour(colour);
  }

  static RenderResult Render(Size pixels, int32_t turns = 0, int32_t copies = 1) {
    // The palette must exist before a row is rendered, and the page's colour flag is set from the
    // registered colours just before RenderPage.
    BuildPagePalette();
    CurrentPage().uses_colour = PageUsesColour();
    return RenderPage({pixels.width * kDots, pixels.height * kDots}, turns, copies);
  }

  static Rect InkBox() {
    Point low = {INT32_MAX, INT32_MAX};
    Point high;
    for (size_t at = 0; at < host.pixels.size(); ++at) {
      if (host.pixels[at] == kWhite) continue;
      const Point pixel = {Saturate(at % host.page.width), Saturate(at / host.page.width)};
      low = {std::min(low.x, pixel.x), std::min(low.y, pixel.y)};
      // Pixels are visited row by row, so the latest one with ink has the largest y, while x needs
      // the maximum. At least one pixel must have ink.
      high = {std::max(high.x, pixel.x + 1), pixel.y + 1};
    }
    return RectFromPoints(low, high);
  }
};

struct Depth {
  uint32_t bits;
  int32_t cube_bits;  // of the colours drawn; 0 for black and white
};

// Runs its tests for each pairing of a pixel depth with an interface version.
class EveryHost : public PageRendering, public testing::WithParamInterface<std::tuple<Depth, uint32_t>> {
 protected:
  static constexpr Size kPage = {141, 203};

  // Overlapping rectangles, with blank rows between some, and the same drawn a pixel at a time.
  static std::vector<ColourKey> Scatter() {
    const Depth depth = std::get<0>(GetParam());
    Start(std::get<1>(GetParam()));
    if (depth.cube_bits > 0) RegisterDirectColour(depth.cube_bits, false);
    std::vector<ColourKey> expected(kPage.width * kPage.height, kWhite);
    // A fixed seed draws the same rectangles in each call, so the passes of a test differ only in
    // what the host does.
    std::mt19937 dice(1);
    const auto roll = [&](uint32_t sides) { return static_cast<int32_t>(dice() % sides); };
    for (int i = 0; i < 40; ++i) {
      // Starts fall into four groups 60 rows apart. A group spans at most 34 rows, which leaves
      // blank rows between them, and some rectangles extend beyond the page on each side.
      const Rect rect = {roll(150) - 9, roll(4) * 60 + roll(20) - 9, roll(90) + 1, roll(15) + 1};
      // With 2 bits for each of three components there are 64 indices; in black and white there is
      // only 0.
      const auto index = static_cast<uint32_t>(roll(1u << 3 * depth.cube_bits));
      const ColourKey colour = depth.cube_bits > 0 ? KeyOfCubeIndex(index, depth.cube_bits) : kBlack;
      AddRect(rect, colour);
      // Rounding moves what starts left of or above the page by a pixel.
      const Rect seen = IntersectRect({rect.x + (rect.x < 0), rect.y + (rect.y < 0), rect.width, rect.height},
                                      {1, 1, kPage.width - 2, kPage.height - 2});
      for (int y = seen.y; y < seen.bottom(); ++y) {
        std::fill_n(expected.begin() + y * kPage.width + std::min(seen.x, kPage.width), seen.width, colour);
      }
    }
    return expected;
  }
};

INSTANTIATE_TEST_SUITE_P(Delivery, EveryHost,
                         testing::Combine(testing::Values(Depth{1, 0}, Depth{4, 1}, Depth{8, 2}, Depth{24, 3},
                                                          Depth{24, 8}),
                                          testing::Values(1u, 2u, 3u)));

TEST_P(EveryHost, GetsThePageWhateverItsBands) {
  for (const uint32_t band_rows : {0u, 8u, 27u}) {
    const std::vector<ColourKey> expected = Scatter();
    // Set after Scatter, which clears the host.
    host.band_rows = band_rows;
    EXPECT_EQ(Render(kPage, 0, 2), RenderResult::kDelivered);
    EXPECT_EQ(host.page.bits_per_pixel, std::get<0>(GetParam()).bits);
    // Rows are padded to four bytes: 141 pixels at 4 bits fill 71 bytes and are sent as 72.
    EXPECT_EQ(host.page.row_bytes, RoundUp(CeilDiv(host.page.bits_per_pixel * kPage.width, 8), 4));
    // Calls 0 and 1 are the page and the copy, so this is the first that carries rows. Version 1
    // gets plain lines, the later versions bands.
    EXPECT_EQ(host.calls[2].starts_with("lines"), std::get<1>(GetParam()) == 1);
    EXPECT_TRUE(host.pixels == expected) << band_rows;
  }
}

TEST_P(EveryHost, IsNotCalledAgainAfterItCancels) {
  // Cancels at the first call, then at the second, and so on. The loop ends when a page finishes
  // in fewer calls than that, which makes it the one page not cancelled.
  for (size_t cancel_at = 1;; ++cancel_at) {
    Scatter();
    host.band_rows = 104;
    host.cancel_at = cancel_at;
    const RenderResult result = Render(kPage, 0, 2);
    if (host.calls.size() < cancel_at) break;
    ASSERT_EQ(host.calls.size(), cancel_at);
    EXPECT_TRUE(IsHostCancelled());
    // Longer than four letters means a call with rows, as page, copy and end are shorter. Only a
    // cancel there counts as failure.
    EXPECT_EQ(result == RenderResult::kFailed, host.calls.back().size() > 4) << host.calls.back();
    // Once cancelled, a further page is turned down without a single call to the host.
    EXPECT_EQ(RenderPage({kDots, kDots}, 0, 1), RenderResult::kCancelled);
    ASSERT_EQ(host.calls.size(), cancel_at);
  }
  EXPECT_FALSE(IsHostCancelled());
}

TEST_F(PageRendering, TellsTheHostThePageAndAsksItsWishesAsItsVersionAllows) {
  struct Case {
    uint32_t version;
    uint32_t capabilities;
    ColourKey colour;
    std::vector<std::string> calls;
    std::vector<uint32_t> queries;
    uint32_t bits;
    uint32_t row_bytes;
  };
  // The marks are in rows 1 and 2 of 9: one blank row is skipped, two are sent, and the six that
  // remain are reported without data.
  const std::vector<std::string> bands = {"page", "copy", "skip 1 send 2", "skip 6 send 0", "end"};
  const std::vector<std::string> lines = {"page", "copy", "lines 9", "end"};
  // Versions 1 and 2 are not asked for their wishes: the first gets lines, and the second gets
  // bands even if it would prefer lines. Version 3 is asked once when it wants lines and twice
  // when it gets bands. Thirteen pixels take 7 bytes at 4 bits, padded to 8, and 2 bytes at 1 bit,
  // padded to 4.
  for (const Case& c : {
           Case{1, 0, kRed, lines, {}, 4, 8},
           Case{2, KVX_WANTS_LINES, kRed, bands, {}, 4, 8},
           Case{3, 0, kRed, bands, {3, 3}, 4, 8},
           Case{3, KVX_WANTS_NO_COLOUR_LIST, kRed, bands, {3, 3}, 4, 8},
           Case{3, KVX_WANTS_LINES, kRed, lines, {3}, 4, 8},
           Case{3, KVX_WANTS_LINES, kBlack, lines, {3}, 1, 4},
       }) {
    Start(c.version);
    host.capabilities = c.capabilities;
    AddRect({1, 1, 2, 2}, c.colour);
    Render({13, 9});
    EXPECT_EQ(host.calls, c.calls) << c.version << " " << c.capabilities;
    EXPECT_EQ(host.queries, c.queries) << c.version << " " << c.capabilities;
    const HostPageInfo& page = host.page;
    EXPECT_EQ(std::tuple(page.copies, page.band_rows, page.width, page.row_bytes, page.rows, page.bits_per_pixel),
              std::tuple(1u, 9u, 13u, c.row_bytes, 9u, c.bits));
    EXPECT_EQ(page.palette == nullptr, c.bits == 24);
    EXPECT_THAT(host.copies_begun, ElementsAre(std::pair(9u, c.colour == kRed ? 1 : 0)));
  }
  // The margins are a sixth of an inch, truncated.
  Start();
  SetDeviceResolution(11, 17);
  Render({13, 9});
  EXPECT_EQ(std::pair(host.page.x_margin, host.page.y_margin), std::pair(1u, 2u));
}

TEST_F(PageRendering, ABlankPageHasCopiesButNoBands) {
  host.copies = 2;
  Render({13, 99});
  // The host raised the number of copies to two, and both are begun and ended although no rows are
  // sent.
  EXPECT_THAT(host.calls, ElementsAre("page", "copy", "end", "copy", "end"));
}

TEST_F(PageRendering, BlankRowsAreCountedDownToTheLastBandWithAMark) {
  const auto print = [](uint32_t capabilities) {
    Start();
    host.band_rows = 40;
    host.capabilities = capabilities;
    AddRect({2, 50, 3, 10});
    // Marks row 119, the last row of the third band of 40.
    AddLineObject({{0, 119 * kDots}, {9 * kDots, 119 * kDots}, 1}, kDefaultBrush);
    Render({13, 400});
    return host.calls;
  };
  // The bands are rows 0 to 39, 40 to 79 and 80 to 119. The second has 10 blank rows, 10 with the
  // rectangle and 20 blank ones; the third has 39 blank rows before the line. Nothing is sent for
  // rows 120 to 399.
  EXPECT_THAT(print(0), ElementsAre("page", "copy", "skip 40 send 0", "skip 10 send 10", "skip 20 send 0",
                                    "skip 39 send 1", "end"));
  EXPECT_THAT(print(KVX_WANTS_LINES), ElementsAre("page", "copy", "lines 40", "lines 40", "lines 40", "end"));
  EXPECT_EQ(InkBox(), (Rect{1, 50, 8, 70}));
}

TEST_F(PageRendering, DitheredMarksLandWhereTheyBelong) {
  for (const uint32_t version : {1u, 3u}) {
    // The host takes no colour, so the page goes out at one bit although 24-bit colours are
    // registered.
    Start(version, false);
    RegisterDirectColour(8, false);
    host.band_rows = 8;
    // Rows 70 to 78 cross from one band of 8 into the next, where a wrong start row would move the
    // marks.
    AddRect({2, 70, 5, 9});
    CurrentPage().uses_colour = true;
    Render({13, 99});
    EXPECT_EQ(host.page.bits_per_pixel, 1u);
    EXPECT_EQ(InkBox(), (Rect{2, 70, 5, 9}));
  }
}

TEST_F(PageRendering, RowsArePaddedWithTheBackground) {
  AddRect({1, 1, 2, 1}, kRed);
  Render({13, 9});
  // Each half byte is a pixel: white is 7 and red is 1, at pixels 1 and 2. The last three halves
  // lie beyond the 13 pixels and hold white as well.
  EXPECT_EQ(host.last_row, (ByteVector{0x71, 0x17, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}));
}

TEST_F(PageRendering, EachRunListsItsColoursUnlessThereAreTooMany) {
  for (const int32_t cube_bits : {1, 2, 8}) {
    Start();
    RegisterDirectColour(cube_bits, false);
    AddRect({40, 1, 1, 2}, kBlue);
    AddRect({2, 2, 70, 1}, kRed);
    AddRect({77, 5, 1, 1});
    Render({99, 9});
    // Colours come in the order in which they are first met. Rows 1 and 2 are the first run, row 5
    // the second, and the blank rows at the end are a run with white alone.
    EXPECT_THAT(host.colour_lists,
                ElementsAre(ElementsAre(kWhite, kBlue, kRed), ElementsAre(kWhite, kBlack), ElementsAre(kWhite)));
  }
  // White is added to the colours drawn, so 255 make a list of 256, while 256 would make 257 and
  // the list is left empty.
  for (const int32_t colours : {255, 256}) {
    Start();
    for (int32_t i = 0; i < colours; ++i) AddRect({1 + i, 1, 1, 1}, static_cast<ColourKey>(i));
    Render({300, 9});
    EXPECT_EQ(host.colour_lists[0].size(), colours == 255 ? 256u : 0u);
  }
  Start();
  host.capabilities = KVX_WANTS_NO_COLOUR_LIST;
  AddRect({1, 1, 1, 1});
  Render({13, 9});
  EXPECT_THAT(host.colour_lists, testing::Each(testing::IsEmpty()));
}

TEST_F(PageRendering, TheBitsThatCompleteARowAddNoColour) {
  struct Case {
    int32_t planes;
    uint32_t bits;
    size_t width;
    ByteVector row;
  };
  // Every pixel is ink; the spare bits or nibble after the last hold the paper's index.
  for (const Case& c : {Case{1, 1, 13, {0xFF, 0xF8}}, Case{2, 4, 3, {0x11, 0x10}}, Case{1, 1, 16, {0xFF, 0xFF}}}) {
    ColourList list({.planes = c.planes, .bits_per_pixel = c.bits, .width = c.width}, true);
    list.AddRow(c.row.data());
    ASSERT_EQ(list.count(), 1) << c.width;
    EXPECT_EQ(MakeColourKey(list.data()[0], list.data()[1], list.data()[2]), kBlack);
    // Paper joins the list once a row really contains it.
    list.AddBlankRow();
    EXPECT_EQ(list.count(), 2);
  }
  // Where the background's index does not give the grey of its low byte, only rows of that grey are blank.
  ColourList list({.planes = 9, .bits_per_pixel = 24, .width = 2, .background = 0x107, .background_byte = 7}, true);
  list.AddBlankRow();
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(MakeColourKey(list.data()[0], list.data()[1], list.data()[2]), MakeColourKey(7, 7, 7));
}

TEST_F(PageRendering, TheBufferGrowsToEightRowsOfEveryPlane) {
  // Eight rows of 24 planes, 9000 pixels wide, take at least 8 * 24 * 1125 = 216,000 bytes, far
  // more than this buffer begins with. It has to grow, and the first band is then eight rows tall.
  SetBandBufferSize(1);
  ASSERT_TRUE(AllocBandBuffer());
  RegisterDirectColour(8, false);
  AddRect({8000, 9, 3, 3}, kRed);
  Render({9000, 16});
  EXPECT_EQ(host.calls[2], "skip 8 send 0");
  EXPECT_EQ(InkBox(), (Rect{8000, 9, 3, 3}));
}

TEST_F(PageRendering, BandsAreAsTallAsTheBufferHoldsInWholeEights) {
  // Rows of 4 bytes in one plane; a buffer is never below 124,800 bytes.
  for (const auto& [bytes, band] : {std::pair(1u, "skip 31200 send 0"), std::pair(130'000u, "skip 32496 send 0")}) {
    Start();
    SetBandBufferSize(bytes);
    AddRect({2, 39990, 3, 3});
    Render({13, 40000});
    EXPECT_EQ(host.calls.at(2), band) << bytes;
  }
}

TEST_F(PageRendering, TurnsAndRegistrationMoveEveryKindOfObject) {
  // On a page of 20 by 30, one quarter turn moves the rectangle at (2, 3) to x = 30 - 3 - 1 = 26
  // and y = 2; a half turn moves it to x = 20 - 2 - 4 = 14 and y = 30 - 3 - 1 = 26.
  const Rect turned[] = {{2, 3, 4, 1}, {26, 2, 1, 4}, {14, 26, 4, 1}, {3, 14, 1, 4}};
  for (int32_t turns = 0; turns < 4; ++turns) {
    for (const bool as_path : {false, true}) {
      Start();
      GetSettings().registration = {false, 683, 0, 100, 100};  // a pixel to the right
      if (as_path) {
        // The path traces the outline of the same rectangle, so both kinds of object must mark the
        // same pixels.
        BeginPath({2 * kDots, 3 * kDots}, {.fill_brush = kDefaultBrush, .fill_colour = CurrentColourKey()});
        for (const Point corner : {Point{6, 3}, {6, 4}, {2, 4}})
          AddPathPoint({corner.x * kDots, corner.y * kDots}, true, false);
        ClosePath(true);
        AddPathObject(*EndPath(), kDefaultBrush, std::nullopt, kNoClip);
      } else {
        AddRect({2, 3, 4, 1});
      }
      Render({20, 30}, turns);
      Rect expected = turned[turns];
      // Registration acts on the page as delivered, so the shift is to the right whatever the
      // turn.
      ++expected.x;
      EXPECT_EQ(InkBox(), expected) << turns << as_path;
    }
  }
}

TEST_F(PageRendering, AClipIsSharedAndStaysInThePrintableArea) {
  PclComputeOrientationTransform(MakeCustomPageSize(0, 36000, 36000), 0);
  const Rect logical = {-9000, 2400, 9000 + 4200, 3600};
  const ClipId clip = InternClipRect(logical);
  EXPECT_NE(InternClipRect({1, 2, 3, 4}), clip);
  // An equal rectangle gets the id it already has instead of a new entry.
  EXPECT_EQ(InternClipRect(logical), clip);
  AddRect({0, 0, 30, 30}, kBlack, clip);
  Render({30, 30});
  // The clip begins left of the page, but the ink starts at column 1, inside the margin.
  EXPECT_EQ(InkBox(), (Rect{1, 2, 4, 3}));

  // A new page numbers its rectangles afresh.
  ClearClipTable();
  EXPECT_FALSE(GetClipRect(clip));
  EXPECT_FALSE(GetClipRect(kNoClip));
  // Ids start again from 0, so one kept from the previous page must not be used after the table is
  // cleared.
  EXPECT_EQ(InternClipRect({1, 2, 3, 4}), 0);
}

TEST_F(PageRendering, AnObjectBeyondThePageAllowanceIsDropped) {
  // The size claimed is 1 GiB, so the object is refused: the result is null, the list stays empty
  // and an error is recorded.
  EXPECT_EQ(AppendObject(std::make_unique<CRectObject>(), size_t{1} << 30), nullptr);
  EXPECT_TRUE(GetDisplayList().empty());
  EXPECT_NE(ErrorStatus(), 0);
}

TEST_F(PageRendering, ReorderingPutsLightBehindDark) {
  // Starts differ by one unit and sides are 10 long, so the four overlap, and x tells them apart
  // afterwards.
  const auto add = [](int32_t x, FillSpec fill) { AddRectObject({{x, 0}, {10, 10}, 0, FindOrCreateBrush(fill)}); };
  const FillSpec light = {FillKind::kPaper, 0xA8};
  add(0, {});
  add(1, light);
  add(2, {FillKind::kPaper, 255});
  add(3, light);
  ReorderOverlaps();
  std::vector<int32_t> order;
  for (const auto& object : GetDisplayList()) order.push_back(object->anchor.x);
  // The light fill at 1 moves in front of the dark one at 0 in the list and is drawn earlier. The
  // one at 3 stays put, as it does not pass the fill with ROP 255 at 2.
  EXPECT_THAT(order, ElementsAre(1, 0, 2, 3));
}

}  // namespace
}  // namespace kvx
