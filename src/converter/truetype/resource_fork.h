// Finds fonts in a Macintosh resource fork.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "runtime/bytes.h"

namespace kvx {

struct ForkResource {
  uint16_t id = 0;
  size_t offset = 0;    // of its data; within the file
  uint32_t length = 0;  // as declared
};

// The resources of one type, in the order of the map, up to the first that is damaged.
std::vector<ForkResource> ListForkResources(Bytes file, std::string_view type);

// A PostScript font is a run of 'POST' resources numbered from 501. Offset and length leave out the two bytes that
// say what kind of piece each is.
std::optional<ForkResource> FindPostResourceOffset(Bytes file);
// Nothing once the piece that ends the font is reached.
std::optional<ForkResource> NextPostResourceOffset(Bytes file, const ForkResource& previous);

enum class Type1Form { kNone = -1, kText = 0, kSegmented = 1, kResourceFork = 2 };

Type1Form DetectType1Font(Bytes file);

}  // namespace kvx
