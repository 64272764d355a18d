// The pattern, transparency and ROP commands, the brush they add up to, and filled rectangles.
#pragma once

#include <cstdint>

#include "pcl/environment.h"
#include "pcl/escape_value.h"
#include "render/patterns/brushes.h"

namespace kvx {

void PclSetPatternId(int32_t id);
void PclSelectPattern(int32_t type);
void PclSetSourceTransparency(int32_t opaque);
void PclSetPatternTransparency(int32_t opaque);
void PclSetRop(int32_t rop);
void PclSetPatternReferencePoint(int32_t mode);
// Deletes user patterns or changes their permanence.
void PclPatternControl(int32_t operation);

void PclSetRectWidth(Measure measure, const EscapeValue& value);
void PclSetRectHeight(Measure measure, const EscapeValue& value);
void PclFillRectangle(int32_t type);

// What PCL text, underlines and images are drawn with.
BrushId PclBrush();
// Makes it anew from the pattern state, and current.
void PclUpdateBrush();
// The same, if the pattern state has changed since.
void PclRefreshBrush();

}  // namespace kvx
