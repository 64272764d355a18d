// Keeps what a page holds, and the work that it causes, in proportion to the bytes of the job.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvx {

void ResetJobAllowance();
// At the start of every page.
void ResetPageAllowance();
// Renews the allowances for work and drawing, if the host's bytes have moved on since the last page: macros could
// otherwise eject pages without end.
void NotePageDone();
// Each copy of a page may take as much drawing as the first.
void NoteNextCopy();

// Stops the job as too complex, unless something has stopped it already.
void ReportTooComplex();

// A refusal of any of these has stopped the job as too complex.

// Asked before anything is kept until the end of the page.
[[nodiscard]] bool ChargePageMemory(size_t bytes);
// For what was granted, and is let go before the page ends.
void RefundPageMemory(size_t bytes);
// Asked before work that a few bytes can demand again and again. A unit is about the cost of parsing one byte.
[[nodiscard]] bool ChargeWork(uint64_t units);
// The same, in the same units, while a page is drawn. Once it has refused, it refuses the rest of the page.
[[nodiscard]] bool ChargeDrawing(uint64_t units);

}  // namespace kvx
