// The rectangle of the logical page that PCL sets aside for a plot, and the plotter units that fill it.
#pragma once

#include <optional>

#include "hpgl/clipping.h"
#include "hpgl/geometry.h"
#include "runtime/geometry.h"

namespace kvx {

inline constexpr double kPlotterUnitsPerInch = 1016;

// Kept by PCL. All lengths are in 1/7200 inch on the logical page.
struct HpglPictureFrame {
  Point anchor;  // the top left corner
  Size size;
  Size plot_size;  // the drawing that is scaled to fit; a side of 0 is the frame's
  Size logical_page;
  bool run_in = false;   // the next entry starts with IN
  bool changed = false;  // the next entry resets P1, P2, the window, the polygon and the pen position

  bool operator==(const HpglPictureFrame&) const = default;
};

// Plotter units are 1/1016 inch of the drawing, from the frame's lower left corner with y upwards.
class HpglPlotArea {
 public:
  HpglPlotArea() = default;
  explicit HpglPlotArea(const HpglPictureFrame& frame);

  // On the logical page. Nothing is drawn into an empty one.
  const Rect& frame() const { return frame_; }

  // In plotter units.
  HpglPoint size() const { return size_; }
  const std::optional<HpglWindow>& hard_clip() const { return hard_clip_; }
  // What can be converted without distortion; far larger than any page.
  HpglWindow Reach() const;

  Point ToLogical(HpglPoint plotter) const;
  HpglPoint FromLogical(Point logical) const;
  // In 1/7200 inch, along the axis that is reduced more.
  double ToLogicalLength(double plotter_length) const;

 private:
  HpglPoint ToLogicalExtent(HpglPoint plotter) const;
  HpglPoint FromLogicalExtent(double width, double height) const;

  Rect frame_;
  HpglPoint ratio_{1, 1};  // the drawing's size over the frame's
  HpglPoint size_;
  std::optional<HpglWindow> hard_clip_;
};

}  // namespace kvx
