// The two instructions that undo others: IN and DF.
#pragma once

namespace kvx {

void HpglInitialize();

// Leaves the pens, the merge operation, the coordinate system and the pen's position as they are.
void HpglSetDefaults();

// Drops the window and the polygon, and lifts the pen.
void HpglResetDrawing();

}  // namespace kvx
