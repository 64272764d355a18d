#include "pcl/environment.h"

#include "hpgl/hpgl.h"
#include "pcl/graphics/fills.h"
#include "pcl/page_setup.h"
#include "pcl/text/font_commands.h"
#include "pcl/text/underline.h"

namespace kvx {
namespace {

PclEnvironment environment;
PageOverrides page_overrides;

}  // namespace

PclEnvironment& Environment() { return environment; }

void PclSetPageOverrides(const PageOverrides& overrides) { page_overrides = overrides; }

const PageOverrides& GetPageOverrides() { return page_overrides; }

PclEnvironment PclSaveEnvironment() {
  PclEnvironment saved = environment;
  saved.hpgl = HpglSaveState();
  return saved;
}

void PclRestoreEnvironment(const PclEnvironment& saved) {
  if (saved.underline != environment.underline || saved.print_direction != environment.print_direction) {
    PclFlushUnderline();
  }
  environment = saved;
  environment.spacing.exact_hmi = environment.spacing.hmi;
  PclRestorePageGeometry();
  RequestFontReselection();
  PclRealizeCurrentFont();
  PclRefreshBrush();
  HpglRestoreState(saved.hpgl);
}

}  // namespace kvx
