// The input is a TrueType file. What the converter makes of it is drawn by the engine.
#include "drawing.h"
#include "kvx/vgx.h"
#include "runtime/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const std::string_view font(data, size);
  const kvx::test::ScratchDir work;
  work.Write("in.ttf", font);
  kvx::SetSettingsPaths(work.path(), work.path());

  VGXInitialize2(nullptr);
  VGXCloseFont(VGXOpenFont("in.ttf"));
  const bool converted = VGXMakeQX1(VGX_KIND_TRUETYPE, "in.ttf", "out.qx1", 1) != VGX_FAILURE;
  VGXShutdown();

  kvx::fuzz::Dice dice(font);
  if (converted) kvx::fuzz::Require(kvx::fuzz::DrawFaces(work, dice), "the engine refuses a converted font");
  return 0;
}
