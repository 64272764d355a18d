// Polygon mode, and the one path object that a polygon becomes however often it is edged and filled. Points are in
// user units.
#pragma once

#include <optional>

#include "hpgl/geometry.h"

namespace kvx {

// Ends polygon mode and empties the buffer.
void HpglClearPolygonState();
// The page is ending, and the polygon's path with it.
void HpglForgetPolygonPath();

bool HpglInPolygonMode();
void HpglBeginPolygon(HpglPoint start);
void HpglAppendPolygonPoint(HpglPoint point, bool pen_down);
// Returns the subpolygon's first point when an edge back to it had to be added. Nothing outside polygon mode.
std::optional<HpglPoint> HpglCloseSubpolygon(bool pen_down);
void HpglEndPolygon();

// Edging waits for the end of polygon mode; filling does not.
void HpglEdgePolygon();
void HpglFillPolygon();

}  // namespace kvx
