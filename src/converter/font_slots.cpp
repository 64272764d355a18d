/*
 * Keeps the property blocks of open fonts in a growing table and hands out their indexes as
 * handles. The table owns each block and, through PropertiesDeleter, its strings; closing a slot
 * frees both. CopyProperties moves fields between blocks without duplicating the strings.
 */
#include "converter/font_slots.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace kvx {
namespace {

constexpr size_t kSlotGrowth = 10;

}  // namespace

void PropertiesDeleter::operator()(VGXProperties* properties) const {
  std::free(properties->family_name);
  std::free(properties->style_name);
  std::free(properties->full_name);
  std::free(properties->source_path);
  std::free(properties->destination_path);
  delete properties;
}

OwnedProperties NewProperties() { return OwnedProperties(new VGXProperties{.size = sizeof(VGXProperties)}); }

char* NewOwnedString(const std::string& text) {
  void* copy = std::malloc(text.size() + 1);
  if (!copy) throw std::bad_alloc();
  return static_cast<char*>(std::memcpy(copy, text.c_str(), text.size() + 1));
}

void CopyProperties(const VGXProperties* from, VGXProperties* to, int32_t size) {
  constexpr int32_t kFirstField = offsetof(VGXProperties, family_name);
  // A size of 46 copies everything up to and including the typeface; 4 or less, even a negative
  // size, copies nothing.
  const int32_t end = std::clamp<int32_t>(size, kFirstField, sizeof(VGXProperties));
  std::memcpy(reinterpret_cast<char*>(to) + kFirstField, reinterpret_cast<const char*>(from) + kFirstField,
              end - kFirstField);
}

int32_t FontSlotTable::Add(OwnedProperties properties) {
  // Growing a full table first guarantees that the search below ends and that the modulo never
  // divides by zero.
  if (std::ranges::find(slots_, OwnedProperties()) == slots_.end()) slots_.resize(slots_.size() + kSlotGrowth);
  size_t slot = hint_ % slots_.size();
  while (slots_[slot]) slot = (slot + 1) % slots_.size();
  slots_[slot] = std::move(properties);
  hint_ = slot + 1;
  return static_cast<int32_t>(slot);
}

VGXProperties* FontSlotTable::Find(int32_t handle) const {
  return handle >= 0 && handle < std::ssize(slots_) ? slots_[handle].get() : nullptr;
}

void FontSlotTable::Close(int32_t handle) {
  if (!Find(handle)) return;
  slots_[handle].reset();
  // The next Add tries this slot first and so reuses the handle.
  hint_ = handle;
}

}  // namespace kvx
