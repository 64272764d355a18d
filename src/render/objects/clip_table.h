// The distinct clip rectangles of a page, on the logical page in 1/7200 inch. An ID lasts until the page ends.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/geometry.h"

namespace kvx {

using ClipId = int32_t;
inline constexpr ClipId kNoClip = -1;

ClipId InternClipRect(const Rect& rect);
std::optional<Rect> GetClipRect(ClipId id);

// At the end of every page.
void ClearClipTable();
// At the end of a job: gives the memory back as well.
void ResetClipTable();

}  // namespace kvx
