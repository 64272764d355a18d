// The instructions that lead the pen along curves and round figures. With the wrong number of parameters they do
// nothing.
#pragma once

#include "hpgl/parameters.h"

namespace kvx {

void HpglArcCentred(const HpglParameters& parameters, bool relative);
void HpglArcThreePoint(const HpglParameters& parameters, bool relative);
// One curve, from three points.
void HpglBezier(const HpglParameters& parameters, bool relative);
// Drawn also when the pen is up. In polygon mode it is a subpolygon of its own.
void HpglCircle(const HpglParameters& parameters);

// These two replace the polygon, ready to be edged or filled, and leave the pen as it was.
bool HpglRectangle(const HpglParameters& parameters, bool relative);
bool HpglWedge(const HpglParameters& parameters);

// Fills between two corners in plotter units with a rectangle object, which needs neither pen nor polygon.
void HpglAddRectObject(HpglPoint a, HpglPoint b);

}  // namespace kvx
