/*
 * Drives the real interpreter for the tests: StartPlot sets up the global page, pattern, colour
 * and plotter state, Plot parses text, and FinishPlot copies the paths out of the display list.
 * The copies stay valid when the next StartPlot empties that list. Describe converts points with
 * the current frame, so it must run before another one is entered.
 */
#include "hpgl/plotter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hpgl/scaling.h"
#include "page/page_geometry.h"
#include "render/colour/colour.h"
#include "render/objects/display_list.h"
#include "render/patterns/patterns.h"

namespace kvx::test {
namespace {

std::string Describe(const DevicePath& path) {
  std::string text;
  for (const PathPoint& point : path.points) {
    const HpglPoint plotter = HpglDeviceToPlotter(point.position);
    // The first point gets no '^', though no line leads to it.
    if (!text.empty()) text += point.drawn ? " " : " ^";
    text += std::to_string(std::llround(plotter.x)) + ',' + std::to_string(std::llround(plotter.y));
    if (point.ends_subpath) text += '|';
  }
  return text;
}

}  // namespace

void StartPlot(HpglPictureFrame frame) {
  PclComputeOrientationTransform({}, 0);
  PclComputeDirectionTransform(0);
  DeleteDisplayList();
  InitPatterns();
  BuildBuiltinPatterns();
  ColourJobInit(true, 24, 0);
  HpglStartJob({.mark_page = [] {}, .set_rop = [](int32_t) {}, .units_of_measure = [] { return 300; }});
  HpglInitTokenizer();
  HpglEnterFromPcl(frame, std::nullopt);
}

void Plot(std::string_view text) { HpglParse(AsBytes(text)); }

std::vector<DevicePath> FinishPlot() {
  // The text may stop without a terminator and with a stroke still open, so both calls must come
  // before the list is read.
  HpglFinishInstruction();
  HpglExitToPcl();
  std::vector<DevicePath> paths;
  // The cast throws if an object isn't a path, so a stray label fails the test.
  for (const auto& object : GetDisplayList()) paths.push_back(dynamic_cast<const CPathObject&>(*object).path);
  return paths;
}

std::vector<DevicePath> PathsOf(std::string_view text) {
  StartPlot();
  Plot(text);
  return FinishPlot();
}

std::string Describe(const std::vector<DevicePath>& paths) {
  std::string text;
  for (const DevicePath& path : paths) text += (text.empty() ? "" : " / ") + Describe(path);
  return text;
}

void ExpectPlots(std::initializer_list<PlotCase> cases) {
  for (const PlotCase& c : cases) EXPECT_EQ(Describe(PathsOf(c.text)), c.paths) << c.text;
}

}  // namespace kvx::test
