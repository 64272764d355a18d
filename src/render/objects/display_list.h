// The objects of the current page, in the order in which they are drawn.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "render/objects/object.h"

namespace kvx {

using DisplayList = std::vector<std::unique_ptr<CObject>>;

DisplayList& GetDisplayList();

// Charges the page for `bytes` and marks the object's brush used. False, and the object is dropped, when refused.
bool AppendChargedObject(std::unique_ptr<CObject> object, size_t bytes);

// Appends an object that holds `payload_bytes` besides itself. It lives until the page ends; null when the page has no
// room for it, which has stopped the job.
template <typename Object>
Object* AppendObject(std::unique_ptr<Object> object, size_t payload_bytes = 0) {
  Object* const appended = object.get();
  return AppendChargedObject(std::move(object), sizeof(Object) + payload_bytes) ? appended : nullptr;
}

// At the end of every page, and at job start.
void DeleteDisplayList();

// Moves lighter objects behind the darker ones they overlap, or all text to the front, as the settings say.
void ReorderOverlaps();

}  // namespace kvx
