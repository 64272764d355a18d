/*
 * Switches between PCL and HP-GL/2 and keeps the picture frame and plot size that HP-GL/2 is given
 * on entry. A single flag tells which language is in charge, and a switch to the language already
 * active returns at once. Entering saves the foreground state and leaving restores it, so the two
 * calls must pair up. Frame commands only write to the environment.
 */
#include "pcl/graphics/hpgl_mode.h"

#include <optional>
#include <utility>

#include "hpgl/hpgl.h"
#include "pcl/cursor.h"
#include "pcl/environment.h"
#include "pcl/graphics/fills.h"
#include "pcl/page_end.h"
#include "pcl/spacing.h"
#include "pcl/text/font_commands.h"
#include "pcl/text/text.h"
#include "render/colour/colour.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

constexpr int32_t kMaxFrameValue = 32767;

bool hpgl_mode = false;

bool TakesPosition(int32_t mode) { return (mode & 1) != 0; }

// Nothing when the value is out of range, also when it is negative but too small to show in the unit.
std::optional<int32_t> FrameLength(int32_t unit, const EscapeValue& value) {
  // A fraction lowers the limit by one, so 32767 is accepted but 32767.5 is not.
  if (value.integer > kMaxFrameValue - (value.fraction != 0 ? 1 : 0)) return std::nullopt;
  // A minus sign before zero is harmless and gives length 0.
  if (value.sign < 0 && (value.integer != 0 || value.fraction != 0)) return std::nullopt;
  return EscapeValueScaled(unit, value);
}

void SetFrameSide(int32_t Size::*side, const EscapeValue& decipoints) {
  const std::optional<int32_t> length = FrameLength(kPclUnitsPerDecipoint, decipoints);
  if (!length) return;
  HpglPictureFrame& frame = Environment().picture_frame;
  // Length 0 stands for the full side of the logical page.
  frame.size.*side = *length != 0 ? *length : GetPageGeometry().logical_size.*side;
  frame.changed = true;
}

void SetPlotSide(int32_t Size::*side, const EscapeValue& inches) {
  Size& plot = Environment().picture_frame.plot_size;
  // A value out of range keeps the old side. Unlike a frame side, 0 is stored as 0.
  plot.*side = FrameLength(kPclUnitsPerInch, inches).value_or(plot.*side);
}

}  // namespace

// Enters and leaves HP-GL/2 once so that it starts from this job's frame and cursor. The
// foreground state is saved around that visit, and PCL's brush is made current again afterwards.
void StartHpglForJob() {
  hpgl_mode = false;
  HpglStartJob({.mark_page = PclMarkPage, .set_rop = PclSetRop, .units_of_measure = PclGetUnitsOfMeasure});
  HpglInitTokenizer();
  SaveForegroundState();
  HpglEnterFromPcl(Environment().picture_frame, CursorOnPage());
  HpglExitToPcl();
  RestoreForegroundState();
  SetCurrentBrush(PclBrush());
  Environment().picture_frame.run_in = true;
}

bool InHpglMode() { return hpgl_mode; }

void PclEnterHpgl2(int32_t mode) {
  // The flag is set before the rest, and its old value tells whether there is anything to do.
  if (std::exchange(hpgl_mode, true)) return;
  PclEndTextRun();
  SaveForegroundState();
  HpglSetTokenizerIdle();
  HpglEnterFromPcl(Environment().picture_frame, TakesPosition(mode) ? std::optional(CursorOnPage()) : std::nullopt);
  RequestFontReselection();
}

void PclEnterPclMode(int32_t mode) {
  if (!std::exchange(hpgl_mode, false) || GetSettings().drop_hpgl_data) return;
  // The pending instruction must finish first, because it can still draw or move the pen whose
  // position is fetched next.
  HpglFinishInstruction();
  const Point pen = HpglExitToPcl();
  if (TakesPosition(mode)) MoveCursorToPagePoint(pen);
  // HP-GL/2 shares the current brush with PCL, so PCL's own has to be put back.
  SetCurrentBrush(PclBrush());
  RestoreForegroundState();
  // Labels have made their own fonts current.
  RequestFontReselection();
}

void PclSetPictureFrameAnchor(int32_t mode) {
  if (mode != 0) return;
  Environment().picture_frame.anchor = CursorOnPage();
  Environment().picture_frame.changed = true;
}

void PclSetPictureFrameWidth(const EscapeValue& decipoints) { SetFrameSide(&Size::width, decipoints); }
void PclSetPictureFrameHeight(const EscapeValue& decipoints) { SetFrameSide(&Size::height, decipoints); }
void PclSetPlotWidth(const EscapeValue& inches) { SetPlotSide(&Size::width, inches); }
void PclSetPlotHeight(const EscapeValue& inches) { SetPlotSide(&Size::height, inches); }

}  // namespace kvx
