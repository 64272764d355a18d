// The two instructions that undo others: IN and DF.
#pragma once

namespace kvx {

void HpglInitialize();

// Leaves the pens, the merge operation, the coordinate system and the pen, down or up, as they are.
void HpglSetDefaults();

// Drops the window and the polygon.
void HpglResetDrawing();

}  // namespace kvx
