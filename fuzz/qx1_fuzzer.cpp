// The input is a QX1 file, and may go on with the other files that the engine reads.
#include <algorithm>
#include <array>

#include "drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  constexpr std::array kFileNames = {"font.qx1", "qxr8.sym", "symset.cfg", "vgf.lst"};
  const std::string_view input(data, size);
  const std::vector<std::string_view> files = kvx::fuzz::SplitPieces(input);
  const kvx::test::ScratchDir work;
  for (size_t index = 0; index < std::min(files.size(), kFileNames.size()); ++index) {
    work.Write(kFileNames[index], files[index]);
  }

  kvx::fuzz::Dice dice(input);
  kvx::fuzz::DrawFaces(work, dice);
  return 0;
}
