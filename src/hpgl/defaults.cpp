/*
 * Runs the resets of the other modules in order, with the wider reset built on the narrower ones.
 */
#include "hpgl/defaults.h"

#include "hpgl/brushes.h"
#include "hpgl/label_fonts.h"
#include "hpgl/labels.h"
#include "hpgl/pen_motion.h"
#include "hpgl/pens.h"
#include "hpgl/polygon.h"
#include "hpgl/raster_fill.h"
#include "hpgl/scaling.h"
#include "hpgl/soft_clip.h"
#include "hpgl/tokenizer.h"

namespace kvx {

void HpglInitialize() {
  HpglResetPens();
  HpglResetPenMotion();
  // HpglSetDefaults spares the merge operation, so this call is what returns it to its default.
  HpglResetAttributes();
  HpglRescale({});
  HpglResetScalingPoints();
  HpglSetDefaults();
}

void HpglSetDefaults() {
  HpglSetDefaultAttributes();
  HpglDeleteRasterFills();
  HpglResetDrawing();
  HpglResetLabelPlacement();
  HpglResetLabelFonts();
  HpglSetLabelTerminator({});
}

void HpglResetDrawing() {
  HpglResetWindow();
  HpglClearPolygonState();
  HpglStopDrawing();
}

}  // namespace kvx
