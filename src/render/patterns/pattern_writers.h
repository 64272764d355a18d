// Writes a job's patterns back as job text: all live ones, or what has changed since they were last written.
#pragma once

#include <cstdint>

#include "runtime/output_sink.h"

namespace kvx {

// Both return false as soon as the sink refuses.
bool EmitHpglRasterFills(const OutputSink& sink, bool all);
// Leaves `current_id` as the pattern ID.
bool EmitPclUserPatterns(const OutputSink& sink, bool all, bool force_permanent, int32_t current_id);

// Whether EmitHpglRasterFills has a pattern to handle.
bool HasChangedRasterFills(bool all);

}  // namespace kvx
