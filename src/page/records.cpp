#include "page/records.h"

#include <algorithm>

#include "page/page_geometry.h"
#include "runtime/hooks.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

struct Records {
  JobRecord job;
  PageRecord page;
  Resolution resolution = {300, 300};
};

Records records;

int32_t UsableDpi(uint32_t dpi) { return static_cast<int32_t>(std::clamp(dpi, 1u, limits::kDeviceDpi)); }

}  // namespace

JobRecord& CurrentJob() { return records.job; }
PageRecord& CurrentPage() { return records.page; }

void LatchPageOrientation() {
  PageRecord& page = records.page;
  if (!page.latch_orientation || page.rotation != 0) return;
  if (page.latch_total_direction) {
    page.rotation = PclGetTotalDirection();
  } else if (IsSideways(PclGetOrientation())) {
    page.rotation = PclGetOrientation();
  }
}

bool NotePageStart() {
  LatchPageOrientation();
  PageNoteHook(PageNote::kFirstMarkOffset, GetInputOffset());
  return records.page.rotation != 0;
}

void SetDeviceResolution(uint32_t x_dpi, uint32_t y_dpi) { records.resolution = {UsableDpi(x_dpi), UsableDpi(y_dpi)}; }

Resolution DeviceResolution() { return records.resolution; }

}  // namespace kvx
