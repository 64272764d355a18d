/*
 * Checks how HP-GL/2 text is split into instructions and numbers, including the packed numbers of
 * PE and the comments of CO. Most cases judge the parser by the paths that result; the rounding of
 * numbers and the comments are read directly.
 */
#include <gtest/gtest.h>

#include "hpgl/comments.h"
#include "hpgl/parameters.h"
#include "hpgl/plotter.h"

namespace kvx::test {
namespace {

// Numbers as PE writes them.
std::string Encoded(std::initializer_list<int> values, int digit_bits = 6) {
  const unsigned base = 1u << digit_bits;
  std::string text;
  for (const int value : values) {
    unsigned rest = 2 * std::abs(value) + (value < 0 ? 1 : 0);
    for (; rest >= base; rest /= base) text += static_cast<char>(63 + rest % base);
    text += static_cast<char>((digit_bits == 6 ? 191 : 95) + rest);
  }
  return text;
}

// A sign starts a new number even without a separator, so -.9+3-10-10.2 is two pairs. A coordinate
// left without its partner is dropped, and numbers past a semicolon belong to no instruction.
TEST(Syntax, NumbersAndSeparators) {
  ExpectPlots({
      {"pd10,20 30, 40pa50,60", "0,0 10,20 30,40 50,60"},
      {"PA50,50;PR;PD-.9+3-10-10.2", "50,50 49,53 39,43"},
      {"PD1\r\n0,2#0;", "0,0 10,20"},
      {"PD-,.,10,20,30;", "0,0 10,20"},
      {"PD10 ,20;", ""},
      {"PD10,10;20,20", "0,0 10,10"},
      {"SC0,.000000001,0,1;PD.000000001999,1", "0,0 1016,1016"},
      {"PA5,5;PR;PD4294967295,0", "5,5 4,5"},
      {"IP2.5,2.49;SC0,1,0,1,2;PD0,0", "0,0 3,2"},
      {"PD;ER5,5;LT7,7;P;D8,8", "0,0 5,0 5,5 0,5 0,0|"},
      {"EA1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18", "0,0 1,0 1,2 0,2 0,0|"},
      {"CO \"PD9,9;\"PD1,1;COPA2,2;DT#PA3,3;DT#,PA4,4", "0,0 1,1 2,2 3,3 4,4"},
  });
}

TEST(Syntax, NumbersRoundHalvesAwayFromZero) {
  struct Case {
    HpglParameter number;
    int32_t whole;
    double real;
  };
  // A number is its sign, whole part, numerator and denominator. Whole parts wrap to 32 bits, so
  // 4294967295 is -1, but rounding 2147483647.5 up must not overflow.
  const Case cases[] = {
      {{false, 2, 5, 10}, 3, 2.5},
      {{true, 2, 5, 10}, -3, -2.5},
      {{false, 2, 49, 100}, 2, 2.49},
      {{true, 0, 4, 10}, 0, -0.4},
      {{false, 4294967295u, 0, 1}, -1, -1},
      {{true, 4294967295u, 0, 1}, 1, 1},
      {{false, 2147483647, 5, 10}, 2147483647, 2147483647.5},
  };
  for (const auto& [number, whole, real] : cases) {
    EXPECT_EQ(HpglParamInt(number), whole) << real;
    EXPECT_DOUBLE_EQ(HpglParamReal(number), real);
  }
  EXPECT_EQ(HpglParamIntClamped({true, 2, 5, 10}, 0, 255), 0);
  EXPECT_EQ(HpglParamIntClamped({false, 300, 0, 1}, 0, 255), 255);
}

// After > comes the count of binary places: with 2, 41 and 400 mean 10.25 and 100. A count of -3
// multiplies by 8, so 1,2 adds 8,16.
TEST(Syntax, EncodedPolylines) {
  ExpectPlots({
      {"PE<=" + Encoded({100, 200, 700, -50}) + "=" + Encoded({5, 6}), "100,200 800,150 5,6"},
      {"PE7" + Encoded({1000, 33}, 5) + "<" + Encoded({-1, -1, -900, 0}, 5), "0,0 1000,33 / 999,32 99,32"},
      {"PE>" + Encoded({2, 41, 400}) + ">" + Encoded({-3, 1, 2}), "0,0 10,100 18,116"},
      {"PE" + Encoded({99}) + " " + Encoded({1, 2}), "0,0 1,2"},
      {"PE" + Encoded({1, 2}) + ":" + Encoded({3, 1, 2}), "0,0 1,2 / 1,2 2,4"},
      {"PE" + Encoded({5, 5}) + ";PD7,7", "0,0 5,5 7,7"},
      {"PE>" + Encoded({-2000000000 / 2, 1, 0}) + std::string(99, '}'), "0,0 1016,0"},
  });
}

TEST(Syntax, LeavingInsideAnInstructionRepeatsNoEarlierOne) {
  // ER is finished before PE starts, so FinishPlot must not run it again.
  ExpectPlots({{"ER5,5;PE<" + Encoded({20, 20}), "0,0 5,0 5,5 0,5 0,0|"}});
}

TEST(Comments, TheFirstFourOfAPageCanBeReadBack) {
  StartPlot();
  Plot("CO\"old\"");
  HpglResetPageState();
  // Line breaks are dropped, an empty comment takes none of the four places, and 300 characters
  // are cut to 255.
  Plot("CO\"a\r\nb\"CO\"\"CO\"" + std::string(300, 'x') + "\"CO\"c\"CO\"d\"CO\"e\"");
  HpglResetPageState();
  std::vector<std::string> comments;
  while (const auto comment = HpglReadComment()) comments.push_back(*comment);
  EXPECT_EQ(comments, (std::vector<std::string>{"ab", std::string(255, 'x'), "c", "d"}));
}

}  // namespace
}  // namespace kvx::test
