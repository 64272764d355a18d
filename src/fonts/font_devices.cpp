#include "fonts/font_devices.h"

#include <array>

#include "fontengine/device_slots.h"
#include "page/records.h"
#include "page/units.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

constexpr int32_t kOrientations = 4;

struct FontDevices {
  std::array<int, kOrientations> slots{};  // 0 until created
  int32_t orientation_index = 0;
};

FontDevices devices;

}  // namespace

bool UpdateFontDevices() {
  for (int32_t orientation = 0; orientation < kOrientations; ++orientation) {
    const DeviceSlot device = {.device = DeviceResolution(),
                               .metric = {kInternalResolution, kInternalResolution},
                               .match = DeviceResolution(),
                               .orientation = orientation};
    int& slot = devices.slots[orientation];
    if (slot == 0) slot = CreateDeviceSlot(device);
    if (!UpdateDeviceSlot(slot, device)) return false;
  }
  return true;
}

void ReleaseFontDevices() {
  for (const int slot : devices.slots) FreeDeviceSlot(slot);
  devices = {};
}

int FontDevice(int32_t orientation) { return devices.slots[PositiveMod(orientation, kOrientations)]; }

int32_t FontOrientationOf(int32_t total_direction) {
  return PositiveMod(-(total_direction % kOrientations), kOrientations);
}

void SetFontOrientationIndex(int32_t quadrant) { devices.orientation_index = FontOrientationOf(quadrant); }

int32_t FontOrientationIndex() { return devices.orientation_index; }

}  // namespace kvx
