/*
 * Tracks the pen in plotter and in user units, and sends its moves on as strokes or polygon
 * points. Moves pass through Move, which updates both positions together. HpglSetPenPosition
 * changes the plotter position alone, so the user position is out of date until
 * HpglUserPositionFromPlotter is called.
 */
#include "hpgl/pen_motion.h"

#include "hpgl/polygon.h"
#include "hpgl/scaling.h"
#include "hpgl/stroke.h"

namespace kvx {
namespace {

struct Pen {
  HpglPenState state;
  HpglPenState before_polygon;
  HpglPoint position;
  HpglPoint user_position;  // kept as well, so that relative moves add up without being converted each time
};

Pen pen;

void Move(HpglPoint user, bool draws) {
  const HpglPoint plotter = HpglUserToPlotter(user);
  // Leaves both positions as they were, so the next segment starts from the last plottable point.
  if (!IsPlottable(plotter)) return;
  if (HpglInPolygonMode()) {
    // Lifted moves are recorded too, marked as not drawing.
    HpglAppendPolygonPoint(user, draws);
  } else if (draws) {
    // Must come before the position is updated, as the segment starts at the old one.
    HpglStrokeSegment({pen.position, plotter});
  }
  pen.position = plotter;
  pen.user_position = user;
}

}  // namespace

void HpglResetPenMotion() { pen = {.before_polygon = {.relative = pen.before_polygon.relative}}; }

void HpglForgetPenMotion() { pen = {}; }

HpglPenState HpglGetPenState() { return pen.state; }

void HpglSetPenState(HpglPenState state) { pen.state = state; }

void HpglPenUp() { pen.state.down = pen.state.draws = false; }

// The saved state is changed as well, or ending the polygon would bring drawing back.
void HpglStopDrawing() { pen.state.draws = pen.before_polygon.draws = false; }

void HpglPenDown() { pen.state.down = pen.state.draws = true; }

void HpglPenDownAgainIfDown() {
  if (pen.state.down) HpglPenDown();
}

void HpglSetRelative(bool relative) { pen.state.relative = relative; }

HpglPoint HpglPenPosition() { return pen.position; }

void HpglSetPenPosition(HpglPoint plotter) { pen.position = plotter; }

void HpglUserPositionFromPlotter() { pen.user_position = HpglPlotterToUser(pen.position); }

HpglPoint HpglUserPosition() { return pen.user_position; }

HpglPoint HpglAbsolutePoint(HpglPoint point, bool relative) { return relative ? pen.user_position + point : point; }

void HpglAddPoint(HpglPoint point) { Move(point, pen.state.draws); }

void HpglMoveTo(HpglPoint point, bool relative) { HpglAddPoint(HpglAbsolutePoint(point, relative)); }

void HpglSkipTo(HpglPoint point) { Move(point, false); }

void HpglPolygonMode(HpglPolygonStep step) {
  if (step == HpglPolygonStep::kBegin) {
    pen.before_polygon = pen.state;
    HpglBeginPolygon(pen.user_position);
    return;
  }
  // Closing uses the polygon's own drawing state, so it comes before the saved state is restored.
  // The return to the start adds no stroke here.
  if (const auto start = HpglCloseSubpolygon(pen.state.draws)) {
    pen.position = HpglUserToPlotter(*start);
    pen.user_position = *start;
  }
  if (step == HpglPolygonStep::kEnd) {
    HpglEndPolygon();
    pen.state = pen.before_polygon;
  }
}

}  // namespace kvx
