#include "fontengine/font_cache.h"

#include <algorithm>
#include <array>

#include "fontengine/font_directory.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

using Slot = std::unique_ptr<FontInstance>;

struct FontInstanceCache {
  std::array<Slot, limits::kFontInstances> slots;
  uint64_t uses = 0;
};

FontInstanceCache cache;

Slot MakeInstance(const FontKey& key) {
  const auto device = GetDeviceSlot(key.device_slot);
  const auto file = FindFontFile(key.face.file);
  if (!device || !file || key.face.record >= file->faces.size()) return nullptr;

  auto instance = std::make_unique<FontInstance>();
  instance->key = key;
  instance->device = *device;
  instance->device.orientation = QuarterTurns(device->orientation);
  instance->file = file;
  instance->contents = LoadFontFileContents(*file);
  return instance->contents ? std::move(instance) : nullptr;
}

bool Holds(const Slot& slot, const FontKey& key) { return slot && slot->key == key; }

// Points the request at the slot of its instance.
bool FindOrMakeInstance(const FontRequest& request) {
  auto slot = std::ranges::find_if(cache.slots, [&](const Slot& candidate) { return Holds(candidate, request.key); });
  if (slot == cache.slots.end()) {
    Slot instance = MakeInstance(request.key);
    if (!instance) return false;
    slot = std::ranges::min_element(cache.slots, {}, [](const Slot& used) { return used ? used->last_use : 0; });
    *slot = std::move(instance);
  }
  request.cache_slot = static_cast<uint8_t>(slot - cache.slots.begin());
  return true;
}

size_t CachedGlyphBytes() {
  size_t bytes = 0;
  for (const Slot& slot : cache.slots) bytes += slot ? slot->glyph_bytes : 0;
  return bytes;
}

void FreeOldestGlyphs() {
  FontInstance& oldest = **std::ranges::min_element(
      cache.slots, {}, [](const Slot& slot) { return slot && slot->glyph_bytes > 0 ? slot->last_use : UINT64_MAX; });
  for (VariantCache& variant : oldest.variants) std::ranges::fill(variant.glyphs, nullptr);
  oldest.glyph_bytes = 0;
}

}  // namespace

FontInstance* RealizeFontInstance(const FontRequest& request) {
  if (!Holds(cache.slots[request.cache_slot], request.key) && !FindOrMakeInstance(request)) return nullptr;
  FontInstance* instance = cache.slots[request.cache_slot].get();
  instance->last_use = ++cache.uses;
  return instance;
}

void PurgeFontCache(const std::function<bool(const FontInstance&)>& is_stale) {
  for (Slot& slot : cache.slots) {
    if (slot && is_stale(*slot)) slot.reset();
  }
}

void ForgetEscapementChanges() {
  PurgeFontCache([](const FontInstance& instance) { return instance.escapements_changed; });
}

void MakeRoomForGlyph(size_t bytes) {
  const size_t room = limits::kGlyphCacheBytes - std::min(bytes, limits::kGlyphCacheBytes);
  while (CachedGlyphBytes() > room) FreeOldestGlyphs();
}

}  // namespace kvx
