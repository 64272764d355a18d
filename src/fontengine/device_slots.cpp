#include "fontengine/device_slots.h"

#include <algorithm>
#include <array>

#include "fontengine/font_cache.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// Slot n is element n - 1.
std::array<std::optional<DeviceSlot>, limits::kDeviceSlots> slots;

bool ReplaceDeviceSlot(int number, const std::optional<DeviceSlot>& device) {
  const std::optional<DeviceSlot> old = GetDeviceSlot(number);
  if (!old) return false;
  if (device != old) PurgeFontCache([&](const FontInstance& instance) { return instance.key.device_slot == number; });
  slots[static_cast<size_t>(number - 1)] = device;
  return true;
}

}  // namespace

int CreateDeviceSlot(const DeviceSlot& device) {
  const auto slot = std::ranges::find_if(slots, [](const auto& candidate) { return !candidate; });
  if (slot == slots.end()) return 0;
  *slot = device;
  return static_cast<int>(slot - slots.begin()) + 1;
}

bool UpdateDeviceSlot(int number, const DeviceSlot& device) { return ReplaceDeviceSlot(number, device); }

bool FreeDeviceSlot(int number) { return ReplaceDeviceSlot(number, std::nullopt); }

std::optional<DeviceSlot> GetDeviceSlot(int number) {
  if (number < 1 || number > std::ssize(slots)) return std::nullopt;
  return slots[static_cast<size_t>(number - 1)];
}

}  // namespace kvx
