// The input is a soft font without its escape sequences: the header, then the characters from 'A' on.
#include <string>

#include "printing.h"
#include "support/pcl_text.h"

namespace kvx::fuzz {
namespace {

using test::Block;
using test::Pcl;

constexpr size_t kMaxCharacters = 24;

// The first letters are printed before the others arrive, which makes the library convert the font again.
std::string DownloadAndPrint(std::string_view font, Dice& dice) {
  const std::vector<std::string_view> pieces = SplitPieces(font);
  std::string job = Pcl(dice.Pick({"", "", "~&l1O", "~&a180P"})) + Pcl("~*c1D") + Block(")s", pieces.front());
  std::string text = Pcl("~*p300x300Y~(1X") + Pcl(dice.Pick({"", "~(s30v4H", "~(s400v0.3H", "~&dD"}));
  for (size_t index = 1; index < std::min(pieces.size(), kMaxCharacters + 1); ++index) {
    const int code = 'A' + static_cast<int>(index - 1);
    job += Pcl("~*c" + std::to_string(code) + "E") + Block("(s", pieces[index]);
    text += static_cast<char>(code);
    if (index == 2) job += text + dice.Pick({"", "\f"});
  }
  return job + text + " z" + Pcl(dice.Pick({"", "~%1BFI1;SS;DI1,1;LBABCD\x03~%0A"}));
}

}  // namespace
}  // namespace kvx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const std::string_view font(data, size);
  kvx::fuzz::Dice dice(font);
  kvx::fuzz::PrintAndCompare(kvx::fuzz::DownloadAndPrint(font, dice), dice);
  return 0;
}
