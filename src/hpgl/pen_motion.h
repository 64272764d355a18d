// Where the pen is and whether it draws. Its moves become strokes or, in polygon mode, the points of a polygon.
#pragma once

#include "hpgl/geometry.h"

namespace kvx {

struct HpglPenState {
  bool down = false;      // as PU and PD left it, and as SP, LB and CI put it back
  bool draws = false;     // whether moves draw: as `down`, but DF lifts this one alone
  bool relative = false;  // how PU and PD read their coordinates
};

// Numbered as by PM.
enum class HpglPolygonStep { kBegin, kCloseSubpolygon, kEnd };

// A pen state that PM 2 is still to bring back keeps its plotting mode.
void HpglResetPenMotion();
// At job start: a PM 2 with no PM 0 of its own brings back pen up and absolute plotting.
void HpglForgetPenMotion();

HpglPenState HpglGetPenState();
void HpglSetPenState(HpglPenState state);
void HpglPenUp();
// Moves stop drawing, also after PM 2, while the pen stays down for the instructions that lift it and put it
// down again.
void HpglStopDrawing();
void HpglPenDown();
// After an instruction's own moves: a pen that is down draws again, even one that DF had stopped.
void HpglPenDownAgainIfDown();
void HpglSetRelative(bool relative);

// In plotter units, in which the pen stays put when the scaling changes. Setting it draws nothing.
HpglPoint HpglPenPosition();
void HpglSetPenPosition(HpglPoint plotter);

// Must precede each instruction that uses what follows, all of which is in user units.
void HpglUserPositionFromPlotter();
HpglPoint HpglUserPosition();
HpglPoint HpglAbsolutePoint(HpglPoint point, bool relative);

// Every move ends up here. A point that is not plottable is passed over.
void HpglAddPoint(HpglPoint point);
void HpglMoveTo(HpglPoint point, bool relative);
// The same with the pen lifted on the way.
void HpglSkipTo(HpglPoint point);

// Closing leads the pen back to the subpolygon's start; ending also restores the pen state of the beginning.
void HpglPolygonMode(HpglPolygonStep step);

}  // namespace kvx
