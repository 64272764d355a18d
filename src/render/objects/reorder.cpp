// The optional reordering of a page's objects, for devices that cannot paint light over dark.
#include <algorithm>
#include <optional>

#include "render/objects/display_list.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

constexpr uint32_t kDarkestLast = 0;
constexpr uint32_t kTextLast = 2;
constexpr uint32_t kRopWhite = 255;

// Compares bounding rectangles, so two shapes can count as overlapping without sharing a dot.
bool Overlap(const CObject& a, const CObject& b) { return !IntersectRect(a.bounds, b.bounds).empty(); }

// An image is seldom all ink.
std::optional<BrushGray> GrayOf(const CObject& object) {
  std::optional<BrushGray> gray = GetBrushGray(object.brush);
  // A brush of 50 percent counts as 40 for an image.
  if (gray && object.IsKind(ObjectKind::kRaster)) gray->percent = gray->percent * 4 / 5;
  return gray;
}

bool BelongsBehind(const CObject& later, const CObject& earlier) {
  if (!Overlap(earlier, later)) return false;
  const std::optional<BrushGray> front = GrayOf(later);
  const std::optional<BrushGray> back = GrayOf(earlier);
  // Equal greys keep their order, and an object whose brush has no known grey neither moves nor is
  // passed on its account.
  return front && back && front->never_lightens && back->percent > front->percent;
}

bool Erases(const CObject& eraser, const CObject& object) {
  const std::optional<FillSpec> fill = GetBrushSpec(eraser.brush);
  return fill && fill->rop == kRopWhite && Overlap(eraser, object);
}

void PutDarkestLast(DisplayList& list) {
  for (auto earlier = list.begin(); earlier != list.end(); ++earlier) {
    for (auto later = earlier + 1; later != list.end(); ++later) {
      if (!BelongsBehind(**later, **earlier)) continue;
      // A white fill between the two would wipe out the later object if that were drawn before it,
      // so the object stays.
      if (std::any_of(earlier + 1, later, [&](const auto& between) { return Erases(*between, **later); })) continue;
      // The later object lands just before the earlier one and those between shift up by one. The
      // rotation returns the earlier object's new place, so the scan goes on with the same object.
      earlier = std::rotate(earlier, later, later + 1);
    }
  }
}

}  // namespace

void ReorderOverlaps() {
  DisplayList& list = GetDisplayList();
  const uint32_t mode = GetSettings().overlap_reorder_mode;
  if (mode == kDarkestLast) PutDarkestLast(list);
  if (mode == kTextLast) {
    // Stable, so that text and everything else each keep their own drawing order.
    std::stable_partition(list.begin(), list.end(),
                          [](const auto& object) { return !object->IsKind(ObjectKind::kText); });
  }
}

}  // namespace kvx
