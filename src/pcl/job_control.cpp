/*
 * Starts and stops the interpreter and its jobs, and drives the parser page by page. RunMainLoop
 * parses until a page ends, then finishes it, outputs it, clears up after it and begins the next,
 * for as long as no error is set. The error status is the shared signal that stops the loop and
 * decides the fate of unread input. Beginning a job first ends the one before, so the same
 * teardown serves normal ends, failures and restarts.
 */
#include "pcl/job_control.h"

#include <utility>

#include "fonts/life_cycle.h"
#include "hpgl/hpgl.h"
#include "job/allowance.h"
#include "job/input.h"
#include "page/records.h"
#include "pcl/environment.h"
#include "pcl/graphics/fills.h"
#include "pcl/macros.h"
#include "pcl/page_end.h"
#include "pcl/page_setup.h"
#include "pcl/parser/byte_loop.h"
#include "pcl/parser/escape_table.h"
#include "pcl/reset.h"
#include "pcl/text/font_commands.h"
#include "render/bands/band_buffer.h"
#include "render/bands/delivery.h"
#include "render/bands/render_page.h"
#include "render/blit/blitter.h"
#include "render/colour/colour.h"
#include "render/colour/page_colours.h"
#include "render/colour/page_palette.h"
#include "render/objects/clip_table.h"
#include "render/objects/display_list.h"
#include "render/objects/text_run.h"
#include "render/patterns/patterns.h"
#include "render/raster/raster_input.h"
#include "runtime/errors.h"
#include "runtime/hooks.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

void BeginPclPage() {
  CurrentPage().rotation = 0;
  CurrentPage().uses_colour = false;
  ResetPageAllowance();
  RefreshFontDevices();
  ColourPageReset();
  ResetRasterForPage();
  PageStartHook();
}

// Gathers what the page has accumulated, such as the character count and palette, before rendering
// and the reset that follows.
void FinishPage() {
  PageNoteHook(PageNote::kCharacterCount, TakePageCharacterCount());
  BuildPagePalette();
  SetPageScaleFlag(false);
  CurrentPage().uses_colour = PageUsesColour();
}

void FinishAndOutputPage() {
  // Host output begins with the first finished page of a job, and EndPclJob closes it only if it
  // was begun.
  if (!std::exchange(CurrentJob().host_output_begun, true)) BeginHostOutput();
  LatchPageOrientation();
  // A page that is not to be rendered skips output, but the caller still resets everything after
  // it.
  if (!CurrentPage().render) return;
  PrepareFontsForRendering();
  const RenderResult result = RenderPage(PclGetPageSizeAt(kInternalResolution), CurrentPage().rotation, PclGetCopies());
  TraceHook(static_cast<int>(result), __FILE__, __LINE__);
  // Cancelling counts as an error, which stops the main loop, but an error reported earlier is
  // kept.
  if (IsHostCancelled() && ErrorStatus() == 0) SetErrorStatus(kErrorHostCancelled);
  if (CurrentJob().clear_page_handle) ClearHostPageHandle(&CurrentJob().page_handle);
}

void ResetAfterPage() {
  // The list goes first because its objects refer to brushes, and their patterns are purged next.
  DeleteDisplayList();
  // The brushes of PCL and HP-GL/2 outlive the page, so the purge has to know about them.
  PurgeDeletedPatterns({PclBrush(), HpglHeldBrush()});
  ClearClipTable();
  NotePageDone();
  PclAfterPageEject();
  if (CurrentJob().host_purges_resources) PageResetHook(GetInputOffset());
  const FontSettings& fonts = Environment().fonts;
  EndPageFonts(fonts[FontSlot::kPrimary].handle, fonts[FontSlot::kSecondary].handle);
  // A font for which the last page had no slot gets one now.
  if (fonts[fonts.shift].handle == kNoFont) RequestFontReselection();
}

}  // namespace

void StartInterpreter(uint32_t band_bytes) {
  StartFontLibrary();
  ResetBlitState();
  InitPatterns();
  BuildBuiltinPatterns();
  SetBandBufferSize(band_bytes);
  LibraryStartHook();
  PclSetPageOverrides({.page_size = GetSettings().job_defaults.page_size, .hmi_on_dot_grid = true});
}

void ShutdownInterpreter() {
  FreeBandBuffer();
  // The job lets go of its patterns and fonts before the stores that hold them are shut down.
  EndPclJob();
  LibraryShutdownHook();
  FreeAllPatterns();
  ShutdownFontLibrary();
}

bool BeginPclJob(uint32_t job_flags) {
  // Must come before CurrentJob is overwritten, or the record that host output was begun would be
  // lost and the output never ended.
  EndPclJob();
  const Settings& settings = GetSettings();
  CurrentJob() = {.job_flags = job_flags, .colour_allowed = settings.colour_allowed};
  CurrentPage() = {};
  SetErrorStatus(0);
  ResetJobAllowance();
  ResetParser();
  ResetEscapeHandlers();
  JobStartHook(1);

  ColourJobInit(settings.colour_allowed && ColourOutputHook(), settings.max_output_bits, settings.min_cube_bits);
  SetRasterBitsPerComponent(settings.bits_per_component);
  // Without fonts no environment or page is set up. What was begun is released by the next
  // EndPclJob.
  if (!BeginFontJob()) return false;
  PclJobStartEnvironment();
  BeginPclPage();
  return ErrorStatus() == 0;
}

void RunMainLoop(Bytes data, bool data_ended) {
  SetHostInput(data);
  // An error raised while a page is output is noticed here, after that page has been reset and the
  // next begun. Any stop other than a page end leaves the loop to wait for more data.
  while (ErrorStatus() == 0 && ParseInput(data_ended) == ParseStop::kPageEnded) {
    FinishPage();
    FinishAndOutputPage();
    ResetAfterPage();
    BeginPclPage();
  }
  if (ErrorStatus() == 0) {
    KeepUnreadInput();
  } else {
    DiscardUnreadInput();
  }
}

void EndPclJob() {
  // Clearing the flag in the same step keeps a repeated call from ending the output twice.
  if (std::exchange(CurrentJob().host_output_begun, false)) EndHostOutput();
  ResetJobInput();
  ResetMacros();
  ResetPageGraphics();
  ResetRasterInput();
  ResetPatternsForJob();
  HpglFreePolygonBuffer();
  FreeColourState();
  EndFontJob();
}

}  // namespace kvx
