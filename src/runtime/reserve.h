// Makes room in a vector ahead of an insertion that must not fail halfway.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kvx {

// Room for `more` elements, growing as push_back would: reserving just enough each time would copy them all.
template <typename T>
void ReserveMore(std::vector<T>& vector, size_t more) {
  if (vector.capacity() - vector.size() < more) vector.reserve(std::max(vector.size() + more, 2 * vector.capacity()));
}

}  // namespace kvx
