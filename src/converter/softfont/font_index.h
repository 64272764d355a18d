// The names and typeface numbers that faces have taken, so that a converted download can get its own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kvx {

class QX1FontIndex {
 public:
  // The faces of the built-in fonts and of the QX1 files in the work directory.
  static QX1FontIndex Scan();

  void Add(uint16_t id, std::string_view name);
  // Every entry of that name.
  void RemoveByName(std::string_view name);
  // The entry that was added first.
  std::optional<uint16_t> FindIdByName(std::string_view name) const;

  // The lowest from 100 up that no entry has; 32000 when all below are taken.
  uint16_t NextFreeId() const;
  // The name cut to the length of a face name. When that is taken, the first free one of name000, name001 and so on,
  // the digits replacing the end of a name that has no room for them.
  std::string MakeUniqueName(std::string_view name) const;

 private:
  std::multimap<std::string, uint16_t, std::less<>> ids_by_name_;
  std::multiset<uint16_t> ids_;
  // Every ID from 100 up to below this one is taken, so that a job of thousands of downloads need not count them
  // again.
  mutable uint16_t free_from_ = 0;
};

}  // namespace kvx
