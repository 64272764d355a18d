// The resources of one kind, by ID, each temporary or permanent.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace kvx {

template <typename Resource>
class ResourceList {
 public:
  // Replaces what the ID held. A new definition is always temporary.
  void Define(uint16_t id, Resource resource) {
    temporary_.insert(id);
    all_.insert_or_assign(id, std::move(resource));
  }

  const Resource* Find(uint16_t id) const {
    const auto found = all_.find(id);
    return found == all_.end() ? nullptr : &found->second;
  }

  void SetPermanence(uint16_t id, bool permanent) {
    if (permanent) {
      temporary_.erase(id);
    } else if (all_.contains(id)) {
      temporary_.insert(id);
    }
  }

  void Delete(uint16_t id) {
    all_.erase(id);
    temporary_.erase(id);
  }

  void DeleteTemporary() {
    for (const uint16_t id : temporary_) all_.erase(id);
    temporary_.clear();
  }

  void DeleteAll() { *this = {}; }

  size_t size() const { return all_.size(); }
  auto begin() const { return all_.begin(); }
  auto end() const { return all_.end(); }

 private:
  std::map<uint16_t, Resource> all_;
  // Kept apart so that a printer reset does not walk the permanent ones.
  std::set<uint16_t> temporary_;
};

}  // namespace kvx
