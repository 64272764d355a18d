/*
 * Converts between the logical page, where y runs downwards, and plotter units, where y runs
 * upwards from the frame's lower edge. The constructor works everything out once from the frame,
 * and the conversions afterwards just read it. Both directions share a pair of extent functions
 * that undo each other, so a change to one needs the same change in the other.
 */
#include "hpgl/picture_frame.h"

#include <algorithm>

#include "page/units.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// A side that is not positive gives 1, which leaves that axis unscaled and keeps zero out of the
// divisor in ToLogicalExtent.
double Ratio(int32_t plot_side, int32_t frame_side) {
  return plot_side > 0 && frame_side > 0 ? static_cast<double>(plot_side) / frame_side : 1;
}

}  // namespace

// The order of the members matters: size_ is computed from frame_ and ratio_, and the clip from
// all three. A drawing 14400 wide in a frame 7200 wide has ratio 2 and spans 2032 plotter units.
HpglPlotArea::HpglPlotArea(const HpglPictureFrame& frame)
    : frame_{frame.anchor.x, frame.anchor.y, std::max(frame.size.width, 0), std::max(frame.size.height, 0)},
      ratio_{Ratio(frame.plot_size.width, frame.size.width), Ratio(frame.plot_size.height, frame.size.height)},
      size_(FromLogicalExtent(frame_.width, frame_.height)),
      hard_clip_(IntersectClipWindow(
          HpglRectFromTwoPoints({}, size_),
          HpglRectFromTwoPoints(FromLogical({}), FromLogical({frame.logical_page.width, frame.logical_page.height})))) {
}

HpglWindow HpglPlotArea::Reach() const {
  const HpglPoint far_corner = FromLogicalExtent(limits::kHpglReach, limits::kHpglReach);
  return HpglRectFromTwoPoints(-1 * far_corner, far_corner);
}

Point HpglPlotArea::ToLogical(HpglPoint plotter) const {
  const HpglPoint extent = ToLogicalExtent(plotter);
  // The sum is taken in 64 bits and then saturated, so a far point stops at the limit instead of
  // wrapping round.
  return {Saturate(int64_t{frame_.x} + Saturate(extent.x)), Saturate(frame_.bottom() - Saturate(extent.y))};
}

HpglPoint HpglPlotArea::FromLogical(Point logical) const {
  return FromLogicalExtent(static_cast<double>(logical.x) - frame_.x, static_cast<double>(frame_.bottom() - logical.y));
}

double HpglPlotArea::ToLogicalLength(double plotter_length) const {
  const HpglPoint extent = ToLogicalExtent({plotter_length, plotter_length});
  // With ratios of 2 across and 1 up, 1016 plotter units give 3600 and 7200, and 3600 is returned.
  return std::min(extent.x, extent.y);
}

HpglPoint HpglPlotArea::ToLogicalExtent(HpglPoint plotter) const {
  return {plotter.x * kPclUnitsPerInch / (ratio_.x * kPlotterUnitsPerInch),
          plotter.y * kPclUnitsPerInch / (ratio_.y * kPlotterUnitsPerInch)};
}

HpglPoint HpglPlotArea::FromLogicalExtent(double width, double height) const {
  return {width * ratio_.x * kPlotterUnitsPerInch / kPclUnitsPerInch,
          height * ratio_.y * kPlotterUnitsPerInch / kPclUnitsPerInch};
}

}  // namespace kvx
