// The part of the HP-GL/2 state that belongs to the PCL environment, and so comes back after a called macro.
#pragma once

#include <cstdint>

#include "hpgl/geometry.h"

namespace kvx {

// Numbered as by SC.
enum class HpglScalingType { kOff = -1, kAnisotropic, kIsotropic, kPointFactor };

// What RO, IP, IR and SC set.
struct HpglScaling {
  int32_t rotation = 0;  // quarter turns
  HpglScalingType type = HpglScalingType::kOff;
  HpglPoint user_min;       // the user point at P1
  HpglPoint user_max;       // the one at P2; for kPointFactor, plotter units to a user unit
  HpglPoint slack_percent;  // for kIsotropic, how much of the unused room lies to the left and below
  HpglPoint p1;             // rotated plotter units
  HpglPoint extent;         // P2 - P1, so that P2 follows P1

  bool operator==(const HpglScaling&) const = default;
};

// What FT sets. An option that was not given is 0.
struct HpglFillType {
  int32_t type = 1;
  int32_t parameter_count = 0;
  int32_t option1 = 0;
  int32_t option2 = 0;

  bool operator==(const HpglFillType&) const = default;
};

struct HpglSavedState {
  HpglScaling scaling;
  HpglFillType fill;

  bool operator==(const HpglSavedState&) const = default;
};

}  // namespace kvx
