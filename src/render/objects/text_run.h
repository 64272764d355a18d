// Collects consecutive characters of one font, direction and colour into one text object. Positions and advances are
// internal dots, and directions are total directions as PCL counts them.
#pragma once

#include <cstdint>

#include "render/objects/clip_table.h"
#include "runtime/geometry.h"

namespace kvx {

// Flushes a pending run and starts one in the current font and colour.
void BeginTextRun(Point start, int32_t total_direction, int32_t hmi, int32_t label_angle);
inline void BeginPclTextRun(Point start, int32_t total_direction, int32_t hmi) {
  BeginTextRun(start, total_direction, hmi, 0);
}

// Whether a run is pending and has room. If not, the next character needs a new run, begun where that character starts.
bool CanExtendTextRun();

// `end` is the position after the character.
void AddTextChar(uint16_t code, int32_t advance, Point end);

// The next character starts at `position`, of which the coordinate along the run counts.
void AddTextPositionMarker(Point position);

// The pending run, if it has characters, becomes an object with the current brush.
void FlushTextRun(ClipId clip);
inline void FlushPendingText() { FlushTextRun(kNoClip); }

// The characters added since the last call.
int64_t TakePageCharacterCount();

// Forgets a pending run.
void ResetTextRun();

}  // namespace kvx
