/*
 * Keeps track of the face names and typeface numbers in use and finds free ones for a new font.
 * Scan fills the index from the QX1 files it finds. NextFreeId and MakeUniqueName only propose
 * values: nothing is reserved until Add, so a second call before it gives the same answer.
 */
#include "converter/softfont/font_index.h"

#include <algorithm>

#include "fontengine/face_list.h"
#include "runtime/files.h"

namespace kvx {
namespace {

constexpr uint16_t kFirstId = 100;
constexpr uint16_t kLastId = 32000;
constexpr size_t kCounterDigits = 3;

// "Roman" and 7 give "Roman007"; a name without room loses as many characters as there are digits,
// so its length stays the same.
std::string NumberedName(std::string_view name, size_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < kCounterDigits) digits.insert(0, kCounterDigits - digits.size(), '0');
  const bool has_room = name.size() + digits.size() <= kQX1MaxFaceName;
  return std::string(has_room ? name : name.substr(0, name.size() - digits.size())) + digits;
}

}  // namespace

QX1FontIndex QX1FontIndex::Scan() {
  QX1FontIndex index;
  for (const FileFindData& file : FileFindAll("*.QX1")) {
    std::optional<FaceList> faces = OpenFaceList(file.name);
    if (faces && !faces->CanHoldFaces()) continue;
    for (uint16_t i = 0; faces && i < faces->header.face_count; ++i) {
      const std::optional<QX1FaceRecord> face = ReadFaceListEntry(*faces, i);
      if (!face) break;
      index.Add(face->typeface, face->Name());
    }
  }
  return index;
}

void QX1FontIndex::Add(uint16_t id, std::string_view name) {
  ids_.insert(id);
  ids_by_name_.emplace(name, id);
}

void QX1FontIndex::RemoveByName(std::string_view name) {
  const auto [first, last] = ids_by_name_.equal_range(name);
  for (auto entry = first; entry != last; ++entry) {
    // Several faces may share a number, so only one copy goes; erasing by value would free the
    // number while another face still has it.
    ids_.erase(ids_.find(entry->second));
    free_from_ = std::min(free_from_, entry->second);
  }
  ids_by_name_.erase(first, last);
}

std::optional<uint16_t> QX1FontIndex::FindIdByName(std::string_view name) const {
  const auto [first, last] = ids_by_name_.equal_range(name);
  return first != last ? std::optional(first->second) : std::nullopt;
}

uint16_t QX1FontIndex::NextFreeId() const {
  uint16_t id = std::max(free_from_, kFirstId);
  // With 100, 100, 101 and 103 taken, the walk steps over the duplicate and stops at 103, giving
  // 102.
  for (auto taken = ids_.lower_bound(id); taken != ids_.end() && *taken <= id && id < kLastId; ++taken) {
    if (*taken == id) ++id;
  }
  free_from_ = id;
  return id;
}

std::string QX1FontIndex::MakeUniqueName(std::string_view name) const {
  name = name.substr(0, kQX1MaxFaceName);
  std::string candidate(name);
  for (size_t number = 0; ids_by_name_.contains(candidate); ++number) candidate = NumberedName(name, number);
  return candidate;
}

}  // namespace kvx
