// The four devices, one for each orientation, on which the engine realises fonts.
#pragma once

#include <cstdint>

namespace kvx {

// Creates the devices, or brings them to the current device resolution.
bool UpdateFontDevices();
void ReleaseFontDevices();

// The engine's device slot for an orientation 0-3.
int FontDevice(int32_t orientation);
// PCL counts quarter turns anticlockwise, the engine clockwise.
int32_t FontOrientationOf(int32_t total_direction);

// Called with the total direction, in quarter turns, whenever it changes.
void SetFontOrientationIndex(int32_t quadrant);
int32_t FontOrientationIndex();

}  // namespace kvx
