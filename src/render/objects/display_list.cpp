#include "render/objects/display_list.h"

#include "job/allowance.h"

namespace kvx {
namespace {

// What an object costs beyond itself: its place in the list, the heap's header, and its record while the page is drawn.
constexpr size_t kBytesAroundObject = 64;

DisplayList display_list;

}  // namespace

DisplayList& GetDisplayList() { return display_list; }

bool AppendChargedObject(std::unique_ptr<CObject> object, size_t bytes) {
  if (!ChargePageMemory(bytes + kBytesAroundObject)) return false;
  SetBrushUsed(object->brush);
  display_list.push_back(std::move(object));
  return true;
}

void DeleteDisplayList() { display_list = DisplayList(); }

}  // namespace kvx
