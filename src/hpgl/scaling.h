// The coordinate system in force: the picture frame, the scaling points, the user units and the rotation.
#pragma once

#include "hpgl/parameters.h"
#include "hpgl/picture_frame.h"
#include "hpgl/saved_state.h"

namespace kvx {

const HpglPlotArea& HpglCurrentPlotArea();
void HpglSetPlotArea(const HpglPlotArea& area);

const HpglScaling& HpglCurrentScaling();
// A window that was given in user units follows.
void HpglRescale(const HpglScaling& scaling);
// P1 and P2 go to the corners of the frame.
void HpglResetScalingPoints();

// The distance from P1 to P2, by which relative pen widths and character sizes are measured.
double HpglDiagonal();
// Quarter turns of the x axis on the sheet.
int32_t HpglTotalRotation();

HpglPoint HpglUserToPlotter(HpglPoint user);
HpglPoint HpglPlotterToUser(HpglPoint plotter);
// To internal dots, and back.
Point HpglPlotterToDevice(HpglPoint plotter);
HpglPoint HpglDeviceToPlotter(Point device);

void HpglInputPoints(const HpglParameters& parameters);
void HpglInputRelativePoints(const HpglParameters& parameters);
void HpglScale(const HpglParameters& parameters);
void HpglRotate(const HpglParameters& parameters);

}  // namespace kvx
