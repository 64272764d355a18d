/*
 * Holds the coordinate system that conversions read. A user point goes through the transform to
 * plotter units, then through the plot area to the logical page and on to device coordinates; the
 * inverse functions retrace those steps. Changes to the scaling points or user units are made on a
 * copy and put in force by HpglRescale, which renews the transform before the user window.
 * Rotation bypasses that function and leaves the window alone.
 */
#include "hpgl/scaling.h"

#include <cmath>

#include "hpgl/soft_clip.h"
#include "hpgl/user_transform.h"
#include "page/page_geometry.h"

namespace kvx {
namespace {

constexpr double kCentredPercent = 50;

struct Coordinates {
  HpglPlotArea area;
  HpglScaling scaling;
  HpglUserTransform transform;  // made from the two above
};

Coordinates coordinates;

// Has to follow a change to the area or the scaling, or user points would still be converted by
// the old transform.
void UpdateTransform() { coordinates.transform = {coordinates.scaling, coordinates.area.size()}; }

// The scaling points are kept in rotated plotter units, so a sideways rotation swaps the sides.
HpglPoint RotatedPlotSize() {
  const HpglPoint size = coordinates.area.size();
  return IsSideways(coordinates.scaling.rotation) ? HpglPoint{size.y, size.x} : size;
}

// Keeps P1 and P2 apart on both axes: an extent of -0.4 becomes 1, while -3 stays as it is.
double WithoutZero(double extent) { return std::abs(extent) < 1 ? 1 : extent; }

// For IP and IR, which differ only in how they write a point.
void SetScalingPoints(size_t parameter_count, HpglPoint p1, HpglPoint p2) {
  // After the reset a count of 0 also fails the next test, so nothing more happens.
  if (parameter_count == 0) HpglResetScalingPoints();
  if (parameter_count != 2 && parameter_count != 4) return;
  HpglScaling scaling = coordinates.scaling;
  scaling.p1 = p1;
  // With two parameters the extent is kept and P2 follows. If P1 moves from (0, 0) to (100, 0) and
  // the extent is (1000, 1000), P2 lands on (1100, 1000).
  if (parameter_count == 4) scaling.extent = {WithoutZero(p2.x - p1.x), WithoutZero(p2.y - p1.y)};
  HpglRescale(scaling);
}

std::optional<HpglScalingType> RequestedType(const HpglParameters& parameters) {
  if (parameters.empty()) return HpglScalingType::kOff;
  const int32_t number = parameters.Int(4);
  if (parameters.size() < 4 || number < 0 || number > 2) return std::nullopt;
  const auto type = static_cast<HpglScalingType>(number);
  // Six parameters give a left percentage without the one for below. That is tolerated for
  // kPointFactor alone, whose percentages are cleared afterwards.
  if (parameters.size() == 6 && type != HpglScalingType::kPointFactor) return std::nullopt;
  return type;
}

// Keeps out scalings with no size. For kPointFactor user_max is a factor and must not be 0; the
// other scaled types need a minimum and maximum that differ on both axes. A maximum below the
// minimum passes.
bool IsUsable(const HpglScaling& scaling) {
  const HpglPoint max = scaling.user_max;
  switch (scaling.type) {
    case HpglScalingType::kOff: return true;
    case HpglScalingType::kPointFactor:
      return max.x != 0 && max.y != 0 && scaling.slack_percent.x <= 100 && scaling.slack_percent.y <= 100;
    default: return max.x != scaling.user_min.x && max.y != scaling.user_min.y;
  }
}

}  // namespace

const HpglPlotArea& HpglCurrentPlotArea() { return coordinates.area; }

// P1 and P2 keep their plotter coordinates here; moving them to the new corners takes
// HpglResetScalingPoints.
void HpglSetPlotArea(const HpglPlotArea& area) {
  coordinates.area = area;
  HpglRescale(coordinates.scaling);
}

const HpglScaling& HpglCurrentScaling() { return coordinates.scaling; }

void HpglRescale(const HpglScaling& scaling) {
  coordinates.scaling = scaling;
  UpdateTransform();
  HpglComputeUserWindow();
}

void HpglResetScalingPoints() {
  HpglScaling scaling = coordinates.scaling;
  scaling.p1 = {};
  scaling.extent = RotatedPlotSize();
  HpglRescale(scaling);
}

double HpglDiagonal() { return Length(coordinates.scaling.extent); }

int32_t HpglTotalRotation() { return QuarterTurns(PclGetOrientation() + coordinates.scaling.rotation); }

HpglPoint HpglUserToPlotter(HpglPoint user) { return coordinates.transform.ToPlotter(user); }

HpglPoint HpglPlotterToUser(HpglPoint plotter) { return coordinates.transform.ToUser(plotter); }

Point HpglPlotterToDevice(HpglPoint plotter) { return PclLogicalToDevice(coordinates.area.ToLogical(plotter)); }

HpglPoint HpglDeviceToPlotter(Point device) { return coordinates.area.FromLogical(PclDeviceToLogical(device)); }

void HpglInputPoints(const HpglParameters& parameters) {
  const auto rounded = [&](size_t index) {
    return HpglPoint{static_cast<double>(parameters.Int(index)), static_cast<double>(parameters.Int(index + 1))};
  };
  SetScalingPoints(parameters.size(), rounded(0), rounded(2));
}

void HpglInputRelativePoints(const HpglParameters& parameters) {
  const HpglPoint size = RotatedPlotSize();
  const auto percent_of_plot = [&](size_t index) {
    // On a plot 2032 units wide, 25 percent is 508 units.
    return HpglPoint{parameters.Real(index) * size.x / 100, parameters.Real(index + 1) * size.y / 100};
  };
  SetScalingPoints(parameters.size(), percent_of_plot(0), percent_of_plot(2));
}

void HpglScale(const HpglParameters& parameters) {
  const auto type = RequestedType(parameters);
  if (!type) return;
  // Comes while the old scaling is still in force, and takes effect even if the new scaling turns
  // out to be unusable.
  HpglFixWindowInPlace();

  HpglScaling scaling = coordinates.scaling;
  scaling.type = *type;
  scaling.user_min = {parameters.Real(0), parameters.Real(2)};
  scaling.user_max = {parameters.Real(1), parameters.Real(3)};
  scaling.slack_percent = {parameters.Real(5, kCentredPercent), parameters.Real(6, kCentredPercent)};
  if (!IsUsable(scaling)) return;
  // Scalings that plot alike are to compare equal.
  if (*type != HpglScalingType::kIsotropic) scaling.slack_percent = {};
  HpglRescale(scaling);
}

// P1, P2 and the window stay as they are.
void HpglRotate(const HpglParameters& parameters) {
  const int32_t degrees = parameters.Int(0);
  // An angle between quarter turns, such as 45, is ignored, while 180 passes on 2.
  if (degrees % kDegreesPerQuarterTurn != 0) return;
  coordinates.scaling.rotation = QuarterTurns(degrees / kDegreesPerQuarterTurn);
  UpdateTransform();
}

}  // namespace kvx
