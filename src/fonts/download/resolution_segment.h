// Two-byte bitmap fonts come with a format 16 header that states their resolution in a segment.
#pragma once

#include <optional>

#include "runtime/bytes.h"

namespace kvx {

// The same font's header in format 20, which the bitmap converter reads. Nothing for any other header.
std::optional<ByteVector> ParseResolutionSegment(Bytes header);

}  // namespace kvx
