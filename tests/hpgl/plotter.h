// A plotter for tests: HP-GL/2 text in, the page's paths out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hpgl/hpgl.h"
#include "render/paths/device_path.h"

namespace kvx::test {

// 1016 plotter units each way, enlarged so much that a path's points tell the plotter units they came from.
inline constexpr HpglPictureFrame kTestFrame{
    .size = {72000, 72000}, .plot_size = {7200, 7200}, .logical_page = {72000, 72000}, .run_in = true};

// Starts a job on an empty page and enters HP-GL/2.
void StartPlot(HpglPictureFrame frame = kTestFrame);
void Plot(std::string_view text);

// Leaves HP-GL/2 and gives the page's paths.
std::vector<DevicePath> FinishPlot();
std::vector<DevicePath> PathsOf(std::string_view text);

// The paths in whole plotter units, as in "0,0 9,0 ^9,9| 1,1 / 2,2 3,3": '^' before a point reached without drawing,
// '|' after one that ends a subpath, '/' between paths.
std::string Describe(const std::vector<DevicePath>& paths);

struct PlotCase {
  std::string_view text;
  std::string_view paths;
};

// Each on a fresh page.
void ExpectPlots(std::initializer_list<PlotCase> cases);

}  // namespace kvx::test
