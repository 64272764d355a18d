// Writes the interpreter's state back as PCL that would bring a printer to it. All return false once the sink refuses.
#pragma once

#include <cstdint>
#include <string>

#include "pcl/environment.h"
#include "runtime/output_sink.h"

namespace kvx {

// Notes the environment that the writers compare with.
void TakeJobStartSnapshot();

// In full: all that differs from the start of the job. Otherwise a reset and the job defaults.
bool PclEmitState(const OutputSink& sink, bool full);
// What has changed since the last call, or since the start of the job.
bool PclEmitChanges(const OutputSink& sink);

bool PclEmitJobDefaults(const OutputSink& sink);
// Positions are converted with the transforms in force, so `record` is the current environment or a copy of it.
bool PclEmitEnvironment(const OutputSink& sink, const PclEnvironment& reference, const PclEnvironment& record);
// The bracket is '(' for the primary selection and ')' for the secondary.
bool PclEmitFontSelection(const OutputSink& sink, char bracket, const FontSelection& selection,
                          const FontSelection& reference);

// value * multiplier / divisor, with that many decimals.
std::string FormatFixed(int32_t value, int32_t multiplier, int32_t divisor, int digits);

}  // namespace kvx
