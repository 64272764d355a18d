// From user units to plotter units and back: scaled between P1 and P2, then turned into the frame.
#pragma once

#include "hpgl/geometry.h"
#include "hpgl/saved_state.h"

namespace kvx {

class HpglUserTransform {
 public:
  HpglUserTransform() = default;
  HpglUserTransform(const HpglScaling& scaling, HpglPoint plot_size);

  HpglPoint ToPlotter(HpglPoint user) const;
  HpglPoint ToUser(HpglPoint plotter) const;

 private:
  void FitBetweenScalingPoints(const HpglScaling& scaling);

  int32_t rotation_ = 0;
  HpglPoint plot_size_;
  HpglPoint scale_{1, 1};
  HpglPoint offset_;
};

}  // namespace kvx
