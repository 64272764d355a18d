// The devices for which fonts are realised.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/geometry.h"

namespace kvx {

// Every resolution is positive.
struct DeviceSlot {
  Resolution device;        // of glyph bitmaps
  Resolution metric;        // of escapements and face parameters
  Resolution match;         // against which bitmap sets are chosen for escapements
  int32_t orientation = 0;  // quarter turns clockwise: with 1, text runs down the page

  bool operator==(const DeviceSlot&) const = default;
};

// The slot's number, 1 to 10; 0 when all are in use.
int CreateDeviceSlot(const DeviceSlot& device);

// False, or nothing, for a slot that is not in use.
bool UpdateDeviceSlot(int number, const DeviceSlot& device);
bool FreeDeviceSlot(int number);
std::optional<DeviceSlot> GetDeviceSlot(int number);

}  // namespace kvx
