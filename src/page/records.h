// The switches and results that the steps of a job and of a page share, and the job's device resolution.
#pragma once

#include <cstdint>

#include "job/input.h"
#include "runtime/geometry.h"

namespace kvx {

struct JobRecord {
  uint32_t job_flags = 0;  // the host's; they have no meaning yet
  bool host_purges_resources = false;
  bool read_font_map = true;
  bool rescan_fonts = true;
  bool save_font_map = false;
  bool keep_converted_fonts = false;
  bool colour_allowed = false;
  bool host_output_begun = false;
  // What the host asks of each page it is given whole; it never asks to clear the handle here.
  bool clear_page_handle = false;
  uint64_t page_handle = 0;
};

struct PageRecord {
  bool render = true;
  bool latch_orientation = false;  // whether a landscape page is delivered turned
  bool latch_total_direction = false;
  int32_t rotation = 0;  // quarter turns, once latched

  bool marked = false;
  bool ended = false;  // by a command, or by the end of the data on a marked page: only then is it delivered
  bool uses_colour = false;
};

JobRecord& CurrentJob();
PageRecord& CurrentPage();

// Fixes the page's rotation from the orientation in force, if the page record asks for that and has none yet.
void LatchPageOrientation();

// At the first mark of a page. Returns whether the page is rotated.
bool NotePageStart();

// Each is brought into 1 .. limits::kDeviceDpi.
void SetDeviceResolution(uint32_t x_dpi, uint32_t y_dpi);
Resolution DeviceResolution();

}  // namespace kvx
