// The bound on drawing. The host spends most of it as each copy begins, which saves the tests seconds of painting.
#include <gtest/gtest.h>

#include "job/allowance.h"
#include "job/input.h"
#include "runtime/limits.h"
#include "support/soft_fonts.h"
#include "support/test_host.h"

namespace kvx::test {
namespace {

class DrawingAllowance : public testing::Test {
 protected:
  DrawingAllowance() {
    host.answer = [](std::string_view callback) {
      const int64_t all = limits::kDrawing + HostBytesRead() * limits::kDrawingPerJobByte;
      return callback == "BeginCopy" && !ChargeDrawing(all - 500'000) ? KVX_CANCEL : 0;
    };
  }

  TestHost host{{.catalogue_fonts = true, .keep_pages = false}};
};

TEST_F(DrawingAllowance, APageMayBePaintedOverButNotWithoutEnd) {
  const struct {
    std::string setup;
    std::string coat;
  } cases[] = {
      {"~*c2400a3000B", "~*c0P"},
      {"~*c2400a3000b40G", "~*c2P"},
      {"~*r1s1T~*t5000h7000V", "~*p0Y~*r2A~*b1W\xFF~*rC"},
      {"~(s0.3h400V~*p2900Y", "W\r"},
      {"~(s0.12h999V~*p2900Y", "W\r"},  // too large to be cached
      {"~%0BSP1;PD", "8000,9999,0,0,"},
      {"~%0BSP1;PW0;PD", "40,9999,0,0,"},  // painted a column at a time, but every row counts
      {"~%0BSP1;PA4000,5000;", "WG4000,0,9,9;WG4000,0,360,90;"},
  };
  for (const auto& [setup, coat] : cases) {
    SCOPED_TRACE(setup);
    host.Print(Pcl(setup + Repeated(coat, 3)));
    EXPECT_EQ(host.status(), KVX_OK);
    EXPECT_EQ(host.page_count(), 1u);

    host.Print(Pcl(setup + Repeated(coat, 2000)));
    EXPECT_EQ(host.ErrorText(), "Document too complex");
    EXPECT_EQ(host.page_count(), 0u);
  }
}

TEST_F(DrawingAllowance, AGlyphPaysForEveryRowThatItsEdgesCross) {
  std::vector<GlyphPoint> comb;
  for (int x = 0; x < 400; ++x) comb.push_back({x, x % 2 * 1000});
  TrueTypeBuilder font;
  font.Add('A', SimpleGlyph({comb}));
  const std::string download = DownloadTrueTypeFont(1, TrueTypeHeader(font.Tables()), font) + Pcl("~(1X~*p2000Y");

  host.Print(download + Pcl("~(s12VA"));
  EXPECT_EQ(host.status(), KVX_OK);
  host.Print(download + Pcl("~(s300VA"));
  EXPECT_EQ(host.ErrorText(), "Document too complex");
}

TEST_F(DrawingAllowance, IsRenewedForEachCopyAndPageButNotWithinAMacro) {
  host.Print(Pcl("~&l3XA\fB\f"));
  EXPECT_EQ(host.page_count(), 6u);

  host.Print(Pcl("~&f0XA\fB\fC\f~&f1X~&f2X"));
  EXPECT_EQ(host.ErrorText(), "Document too complex");
}

// Were they all made ready for drawing at once, they would take more than a page may hold.
TEST(PageMemory, HoldsAScatterPlotOfMillionsOfChords) {
  TestHost host({.x_dpi = 20, .y_dpi = 20, .keep_pages = false});
  host.Print(Pcl("~%0BSP1;PU4000,900;" + Repeated("CI20,0.5;PR0,2;", 4000)));
  EXPECT_EQ(host.status(), KVX_OK);
}

}  // namespace
}  // namespace kvx::test
