/*
 * Gives each distinct rectangle an ID that is its position in a vector, while a map filled in step
 * finds the ID again, until a clear empties both and numbering restarts at 0.
 */
#include "render/objects/clip_table.h"

#include <map>
#include <vector>

#include "job/allowance.h"

namespace kvx {
namespace {

constexpr size_t kBytesPerClip = 80;

struct ClipTable {
  std::vector<Rect> rects;
  std::map<Rect, ClipId> ids;
};

ClipTable table;

}  // namespace

ClipId InternClipRect(const Rect& rect) {
  if (const auto known = table.ids.find(rect); known != table.ids.end()) return known->second;
  // Only a new rectangle is charged, and a refusal leaves the table as it was.
  if (!ChargePageMemory(kBytesPerClip)) return kNoClip;
  const auto id = static_cast<ClipId>(table.rects.size());
  table.rects.push_back(rect);
  table.ids.emplace(rect, id);
  return id;
}

std::optional<Rect> GetClipRect(ClipId id) {
  if (id < 0 || static_cast<size_t>(id) >= table.rects.size()) return std::nullopt;
  return table.rects[static_cast<size_t>(id)];
}

void ClearClipTable() {
  table.rects.clear();
  table.ids.clear();
}

void ResetClipTable() { table = {}; }

}  // namespace kvx
