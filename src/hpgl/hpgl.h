// HP-GL/2 as the PCL interpreter sees it. Points are on the logical page, in 1/7200 inch.
#pragma once

#include <optional>

#include "hpgl/pcl_services.h"
#include "hpgl/picture_frame.h"
#include "hpgl/saved_state.h"
#include "render/patterns/brushes.h"
#include "runtime/bytes.h"
#include "runtime/geometry.h"
#include "runtime/output_sink.h"

namespace kvx {

// Forgets all of an earlier job, drawing nothing. HpglInitTokenizer and an entry with `run_in` come next.
void HpglStartJob(const HpglPclServices& pcl);
void HpglInitTokenizer();
// At shutdown.
void HpglFreePolygonBuffer();

// Clears the frame's two flags. Without a point the pen stays where it was.
void HpglEnterFromPcl(HpglPictureFrame& frame, std::optional<Point> pen);
void HpglSetTokenizerIdle();

// The job's bytes between two escapes, cut anywhere.
void HpglParse(Bytes bytes);

// Carries out an instruction that has not been terminated.
void HpglFinishInstruction();
// Puts the open stroke on the page and returns where the pen is.
Point HpglExitToPcl();

// Before a page is rendered, in either language: puts the open stroke on it and lets go of its objects and fonts.
void HpglResetPageState();
// The fill brush, which must outlive the page even if its pattern has been deleted.
BrushId HpglHeldBrush();

HpglSavedState HpglSaveState();
void HpglRestoreState(const HpglSavedState& saved);

// Writes, between ESC % 0 B and ESC % 0 A, what differs from `reference`, and the raster fills: all of them or the
// changed ones. False when the sink refuses.
bool HpglWriteStateCommands(const OutputSink& sink, const HpglSavedState& reference, bool all);

}  // namespace kvx
