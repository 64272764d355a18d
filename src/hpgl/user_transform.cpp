/*
 * Works out one scale and one offset per axis from the scaling state, and then maps points with
 * them. ToPlotter scales and shifts first and then turns by quarter turns within the plot size;
 * ToUser undoes the same steps in reverse. With scaling off, the scale stays 1 and only the turn
 * has an effect.
 */
#include "hpgl/user_transform.h"

#include <cmath>

namespace kvx {
namespace {

// Brings `scale` down to the size of `limit`, and returns the share of the axis that this leaves unused.
double Reduce(double& scale, double limit) {
  if (std::abs(scale) <= std::abs(limit)) return 0;
  // The axis keeps its own sign, so a mirrored axis stays mirrored. A scale of 4 with a limit of 2
  // becomes 2 and leaves a share of 0.5 unused.
  const double reduced = std::copysign(limit, scale);
  const double unused = (scale - reduced) / scale;
  scale = reduced;
  return unused;
}

}  // namespace

HpglUserTransform::HpglUserTransform(const HpglScaling& scaling, HpglPoint plot_size)
    : rotation_(scaling.rotation), plot_size_(plot_size) {
  if (scaling.type == HpglScalingType::kOff) return;
  offset_ = scaling.p1;
  if (scaling.type == HpglScalingType::kPointFactor) {
    // For this type user_max holds the plotter units per user unit, not the end of a range.
    scale_ = scaling.user_max;
  } else {
    FitBetweenScalingPoints(scaling);
  }
  // Makes user_min land on P1: with P1 at 100, an extent of 1000 and a user range from 10 to 60,
  // the scale is 20 and the offset -100, so 10 maps to 100.
  offset_ = offset_ - HpglPoint{scale_.x * scaling.user_min.x, scale_.y * scaling.user_min.y};
}

void HpglUserTransform::FitBetweenScalingPoints(const HpglScaling& scaling) {
  const HpglPoint range = scaling.user_max - scaling.user_min;
  scale_ = {scaling.extent.x / range.x, scaling.extent.y / range.y};
  if (scaling.type != HpglScalingType::kIsotropic) return;
  // With an extent of 1000 by 500 and ranges of 100, the scales are 10 and 5. The x scale drops to
  // 5, and a slack of 50 percent shifts x by 0.5 * 1000 * 0.5 = 250. The next line then finds
  // equal scales and shifts nothing.
  offset_.x += Reduce(scale_.x, scale_.y) * scaling.extent.x * scaling.slack_percent.x / 100;
  offset_.y += Reduce(scale_.y, scale_.x) * scaling.extent.y * scaling.slack_percent.y / 100;
}

HpglPoint HpglUserTransform::ToPlotter(HpglPoint user) const {
  const HpglPoint rotated{scale_.x * user.x + offset_.x, scale_.y * user.y + offset_.y};
  switch (rotation_) {
    case 0: return rotated;
    case 1: return {plot_size_.x - rotated.y, rotated.x};
    case 2: return plot_size_ - rotated;
    default: return {rotated.y, plot_size_.y - rotated.x};
  }
}

HpglPoint HpglUserTransform::ToUser(HpglPoint plotter) const {
  HpglPoint rotated = plotter;
  switch (rotation_) {
    case 0: break;
    // Undoes the turn in ToPlotter: with a plot 1000 wide, (100,200) turns into (800,100), and
    // here comes back as (100,200).
    case 1: rotated = {plotter.y, plot_size_.x - plotter.x}; break;
    case 2: rotated = plot_size_ - plotter; break;
    default: rotated = {plot_size_.y - plotter.y, plotter.x}; break;
  }
  return {(rotated.x - offset_.x) / scale_.x, (rotated.y - offset_.y) / scale_.y};
}

}  // namespace kvx
