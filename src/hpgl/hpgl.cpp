/*
 * Moves between PCL and HP-GL/2 by calling the modules that hold the state. On entry the frame's
 * flags choose between a full initialisation, a smaller reset and none; on exit the open stroke is
 * flushed and the pen's position handed back in logical coordinates.
 */
#include "hpgl/hpgl.h"

#include "hpgl/brushes.h"
#include "hpgl/comments.h"
#include "hpgl/defaults.h"
#include "hpgl/label_fonts.h"
#include "hpgl/pen_motion.h"
#include "hpgl/polygon.h"
#include "hpgl/raster_fill.h"
#include "hpgl/scaling.h"
#include "hpgl/stroke.h"

namespace kvx {
namespace {

// Unlike HpglInitialize, this resets neither the pens nor the attributes.
void StartInNewFrame() {
  HpglResetDrawing();
  HpglResetScalingPoints();
  HpglSetPenPosition({});
  HpglApplyCharacterSizes();
}

// Brushes and fonts depend on the page and on PCL's state, so they are made again when next used.
void ForgetRealisations() {
  HpglReselectLabelFonts();
  HpglMarkAttributesChanged();
}

}  // namespace

void HpglStartJob(const HpglPclServices& pcl) {
  HpglSetPclServices(pcl);
  HpglResetStroke();
  HpglResetRasterFills();
  HpglForgetPenMotion();
  HpglSetPlotArea({});
  HpglInitialize();
}

void HpglFreePolygonBuffer() { HpglClearPolygonState(); }

void HpglEnterFromPcl(HpglPictureFrame& frame, std::optional<Point> pen) {
  // Comes first, because the pen's point is converted with the current plot area further down.
  HpglSetPlotArea(HpglPlotArea(frame));
  if (frame.run_in) {
    HpglInitialize();
  } else if (frame.changed) {
    StartInNewFrame();
  }
  frame.run_in = frame.changed = false;
  // Has to follow the resets, since a changed frame puts the pen at the origin.
  if (pen) HpglSetPenPosition(HpglCurrentPlotArea().FromLogical(*pen));
  HpglMakeFillBrushCurrent();
  ForgetRealisations();
}

Point HpglExitToPcl() {
  HpglFlushStroke();
  return HpglCurrentPlotArea().ToLogical(HpglPenPosition());
}

void HpglResetPageState() {
  HpglForgetPolygonPath();
  HpglFlushStroke();
  HpglMarkCommentsForClearing();
  ForgetRealisations();
}

BrushId HpglHeldBrush() { return HpglFillBrush(); }

HpglSavedState HpglSaveState() { return {HpglCurrentScaling(), HpglCurrentFillType()}; }

void HpglRestoreState(const HpglSavedState& saved) {
  HpglRescale(saved.scaling);
  HpglRestoreFillType(saved.fill);
}

}  // namespace kvx
