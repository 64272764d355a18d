// The two forms in which binary data travels: borrowed and owned.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kvx {

using Bytes = std::span<const uint8_t>;
using ByteVector = std::vector<uint8_t>;

inline Bytes AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(Bytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

}  // namespace kvx
