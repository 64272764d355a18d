// Puts rectangles, paths and lines on the page. Coordinates are internal dots.
#pragma once

#include <cstdint>
#include <optional>

#include "render/objects/clip_table.h"
#include "render/paths/device_path.h"
#include "render/patterns/brushes.h"
#include "runtime/geometry.h"

namespace kvx {

struct RectRequest {
  Point anchor;
  Size size;                    // the width runs along the direction
  int32_t total_direction = 0;  // as PCL counts it
  BrushId brush = kDefaultBrush;
};

// In the current colour; nothing for an empty size.
void AddRectObject(const RectRequest& request, ClipId clip = kNoClip);

// Without a colour key the object takes the current one. Returns the path as the page keeps it, whose header may be
// changed until the page ends; null when the page has no room.
DevicePath* AddPathObject(FinishedPath finished, BrushId brush, std::optional<ColourKey> colour, ClipId clip);

// In the current colour.
void AddLineObject(const Line& line, BrushId brush, ClipId clip = kNoClip);

}  // namespace kvx
