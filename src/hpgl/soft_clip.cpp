/*
 * Keeps one soft window in plotter units and gives it out in two forms: cut with the hard clip for
 * strokes, and as an interned rectangle in logical units for objects. Beside the window it keeps
 * the user-unit diagonal it came from, so that the window can be computed again after the scaling
 * has changed, until that diagonal is dropped.
 */
#include "hpgl/soft_clip.h"

#include "hpgl/scaling.h"

namespace kvx {
namespace {

struct SoftClip {
  std::optional<HpglWindow> window;          // plotter units
  std::optional<HpglSegment> user_diagonal;  // while the window follows the user units
};

SoftClip soft_clip;

}  // namespace

void HpglInputWindow(const HpglParameters& parameters) {
  // An empty list resets the window and then leaves at the next test; one to three parameters
  // change nothing.
  if (parameters.empty()) HpglResetWindow();
  if (parameters.size() < 4) return;
  soft_clip.user_diagonal = {parameters.PointAt(0), parameters.PointAt(2)};
  HpglComputeUserWindow();
  // With scaling off the window must not move when scaling is turned on later, so the diagonal is
  // dropped at once.
  if (HpglCurrentScaling().type == HpglScalingType::kOff) HpglFixWindowInPlace();
}

void HpglResetWindow() { soft_clip = {}; }

void HpglComputeUserWindow() {
  if (const auto& diagonal = soft_clip.user_diagonal) {
    soft_clip.window = HpglRectFromTwoPoints(HpglUserToPlotter(diagonal->from), HpglUserToPlotter(diagonal->to));
  }
}

void HpglFixWindowInPlace() { soft_clip.user_diagonal.reset(); }

std::optional<HpglWindow> HpglStrokeWindow() {
  // Without a hard clip the result is empty even if a soft window is set; without a soft window it
  // is the hard clip alone.
  const std::optional<HpglWindow>& hard_clip = HpglCurrentPlotArea().hard_clip();
  return hard_clip && soft_clip.window ? IntersectClipWindow(*hard_clip, *soft_clip.window) : hard_clip;
}

ClipId HpglCurrentClip() {
  const HpglPlotArea& area = HpglCurrentPlotArea();
  if (!soft_clip.window) return InternClipRect(area.frame());
  const HpglWindow& window = *soft_clip.window;
  const auto on_page = [&](HpglPoint corner) { return area.ToLogical(area.Reach().Nearest(corner)); };
  return InternClipRect(RectFromPoints(on_page({window.left, window.top}), on_page({window.right, window.bottom})));
}

}  // namespace kvx
