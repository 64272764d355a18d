// The library's side of the page protocol: pages, copies and bands go to the host's callbacks. Once the host has
// cancelled, nothing more is delivered and every step answers false.
#pragma once

#include <cstdint>

#include "kvx/driver.h"
#include "render/bands/band.h"
#include "runtime/geometry.h"

namespace kvx {

// The table is copied. BeginPage, BeginCopy and EndCopy may be missing, and so may one of SendLines and SendBand.
void SetHostCallbacks(const HostCallbacks& callbacks, uint32_t interface_version);
void SetHostContext(HostContext context);
// Values below 1 count as 1.
void SetRowAlignment(int32_t bytes);

bool IsHostCancelled();
void SetHostCancelled(bool cancelled);

// Before a job's first page: forgets an earlier cancel and the count of copies delivered.
void BeginHostOutput();
// After its last.
void EndHostOutput();
bool NoPageDelivered();

// How the host wants a page.
struct HostPageTerms {
  int32_t copies = 1;
  int32_t row_alignment = 1;
  int32_t band_rows = 0;  // 0 when it has no wish
};

// `pixels` is the page's size. Its format follows from the page's output palette.
HostPageTerms BeginHostPage(Size pixels, int32_t copies);
bool BeginHostCopy(int32_t rows, bool uses_colour);
// May write to the band.
bool SendBandToHost(const Band& band);
bool EndHostCopy();

}  // namespace kvx
