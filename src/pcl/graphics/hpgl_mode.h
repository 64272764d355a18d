// The picture frame, and the switch between PCL and HP-GL/2.
#pragma once

#include <cstdint>

#include "pcl/escape_value.h"

namespace kvx {

// Leaves HP-GL/2 initialised and PCL in charge, whatever an earlier job left.
void StartHpglForJob();

bool InHpglMode();
// With an odd mode, the pen takes the cursor's place and the cursor the pen's. Both do nothing when already there.
void PclEnterHpgl2(int32_t mode);
void PclEnterPclMode(int32_t mode);

// 0 puts the frame's top left corner at the cursor.
void PclSetPictureFrameAnchor(int32_t mode);
void PclSetPictureFrameWidth(const EscapeValue& decipoints);
void PclSetPictureFrameHeight(const EscapeValue& decipoints);
void PclSetPlotWidth(const EscapeValue& inches);
void PclSetPlotHeight(const EscapeValue& inches);

}  // namespace kvx
