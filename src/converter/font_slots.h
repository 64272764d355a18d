// The fonts that a host has open in the converter: a handle is an index into this table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvx/vgx.h"

namespace kvx {

// A property block that owns its five strings. They come from malloc, because hosts free and replace them.
struct PropertiesDeleter {
  void operator()(VGXProperties* properties) const;
};
using OwnedProperties = std::unique_ptr<VGXProperties, PropertiesDeleter>;

// All zero but for its size.
OwnedProperties NewProperties();
char* NewOwnedString(const std::string& text);

// Copies the fields after the size field, as far as they lie within `size` bytes.
void CopyProperties(const VGXProperties* from, VGXProperties* to, int32_t size);

class FontSlotTable {
 public:
  // Returns the handle: the slot closed last, else the next free one after the slot opened last.
  int32_t Add(OwnedProperties properties);
  // Null unless the handle is open.
  VGXProperties* Find(int32_t handle) const;
  void Close(int32_t handle);

 private:
  std::vector<OwnedProperties> slots_;  // null when free
  size_t hint_ = 0;
};

}  // namespace kvx
