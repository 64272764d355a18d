#include "fonts/download/resolution_segment.h"

#include <algorithm>
#include <array>

#include "formats/softfont_header.h"
#include "runtime/byte_reader.h"

namespace kvx {
namespace {

constexpr size_t kResolutionBytes = 4;

// The x and y resolution as they are stored; empty when there is no such segment.
Bytes FindResolution(ByteReader segments) {
  Bytes resolution;
  while (segments.ok()) {
    const uint16_t id = segments.U16BE();
    if (id == kEndSegmentId) break;
    const Bytes data = segments.Take(segments.U32BE());
    if (id == SegmentId("BR") && data.size() == kResolutionBytes) resolution = data;
  }
  return resolution;
}

}  // namespace

std::optional<ByteVector> ParseResolutionSegment(Bytes header) {
  ByteReader in(header);
  const uint16_t descriptor_size = in.U16BE();
  if (in.U8() != kHeaderUniversal || in.U8() != kFontTypeTwoByte) return std::nullopt;
  const Bytes resolution = FindResolution(ByteReader(header, descriptor_size));
  if (resolution.empty()) return std::nullopt;

  const auto size = static_cast<uint8_t>(StandardDescriptorSize(kHeaderResolutionBitmap));
  ByteVector rewritten(header.begin(), header.end());
  rewritten.resize(size);
  std::ranges::copy(std::array<uint8_t, 4>{0, size, kHeaderResolutionBitmap, kFontTypeAllCodes}, rewritten.begin());
  std::ranges::copy(resolution, rewritten.end() - kResolutionBytes);
  return rewritten;
}

}  // namespace kvx
