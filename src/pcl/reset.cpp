/*
 * Puts the PCL state back to its defaults. PclResetEnvironment replaces the shared Environment()
 * record, resets the cursor, macros and text, and then rebuilds page, fonts and spacing on the
 * fresh record, partly through PclResetModalState.
 */
#include "pcl/reset.h"

#include "fonts/life_cycle.h"
#include "hpgl/hpgl.h"
#include "pcl/cursor.h"
#include "pcl/environment.h"
#include "pcl/graphics/fills.h"
#include "pcl/graphics/hpgl_mode.h"
#include "pcl/graphics/raster_commands.h"
#include "pcl/macros.h"
#include "pcl/page_end.h"
#include "pcl/page_setup.h"
#include "pcl/spacing.h"
#include "pcl/state_writer.h"
#include "pcl/text/font_commands.h"
#include "pcl/text/text.h"
#include "pcl/text/underline.h"
#include "render/colour/colour.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

constexpr int32_t kDefaultHmi = 720;  // ten characters an inch

}  // namespace

void PclJobStartEnvironment() {
  ResetPageEnd();
  PclResetEnvironment(false);
  StartHpglForJob();
  // Comes last, because the state writer measures later changes against this snapshot, HP-GL
  // settings included.
  TakeJobStartSnapshot();
}

void PclResetOrUel() {
  PclEnterPclMode(0);
  PclEndPendingMarks();
  // Within a macro the environment is left as it is.
  if (IsMacroRunning()) return;
  if (PclPageMarked()) {
    PclRequestPageEnd(PageEndAction::kReset);
  } else {
    PclResetEnvironment(true);
  }
}

void PclResetEnvironment(bool full) {
  if (full) {
    ResetDownloadedResources();
    ResetPalettes();
  }
  Environment() = {};
  ResetCursor();
  ResetMacros();
  ResetText();
  ResetUnderline();
  ResetRasterCommands();
  PclResetPageSetup();
  PclResetModalState();
  PclSetupPage(false);
  PclRealizeCurrentFont();
  Environment().picture_frame.run_in = true;
}

void PclResetModalState() {
  PclEnvironment& environment = Environment();
  environment.output_bin = 1;
  environment.spacing = {.vmi = GetDefaultVmi(), .line_termination = GetDefaultLineTermination()};
  environment.fonts = {};
  environment.raster = {};
  environment.fill = {};

  // Must follow the assignment of spacing, which would wipe the HMI stored here. The default fonts
  // likewise need the cleared font record.
  ApplyHmi(kDefaultHmi);
  SetLastCharacterAdvance(kDefaultHmi);
  SetMarginOverflow(false);
  PclSelectDefaultFont(FontSlot::kPrimary);
  PclSelectDefaultFont(FontSlot::kSecondary);
  PclUpdatePrintDirection(0);
  PclUpdateBrush();
}

}  // namespace kvx
