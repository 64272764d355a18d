/*
 * Walks the map of a resource fork from its type list to the references of one type and on to
 * their data. The search for PostScript pieces and the last test for a Type 1 font are built on
 * that walk. Nothing is kept between calls: the caller hands back the previous piece, and the map
 * is walked anew for the next.
 */
#include "converter/truetype/resource_fork.h"

#include "runtime/byte_reader.h"

namespace kvx {
namespace {

constexpr uint64_t kTypeListOffsetInMap = 24;

constexpr int kFirstPostId = 501;
constexpr uint32_t kPostHeaderBytes = 2;
constexpr uint8_t kPostEndOfFont = 5;

constexpr uint8_t kSegmentMarker = 128;
constexpr uint64_t kSegmentHeaderBytes = 6;
constexpr uint64_t kType1HeadingBytes = 40;

std::vector<ForkResource> ReadReferences(Bytes file, ByteReader references, int count, uint64_t data_start) {
  std::vector<ForkResource> resources;
  for (int i = 0; i < count; ++i) {
    const uint16_t id = references.U16BE();
    references.Skip(2);                                                   // name offset
    // With the data area at 256, an offset word of 0x20000100 leads to 256 + 256 = 512; the length
    // is there and the data starts at 516.
    ByteReader data(file, data_start + (references.U32BE() & 0xFFFFFF));  // the top byte holds attributes
    references.Skip(4);
    const uint32_t length = data.U32BE();
    if (!references.ok() || !data.ok()) break;
    resources.push_back({id, data.position(), length});
  }
  return resources;
}

std::optional<ForkResource> FindPostResource(Bytes file, int id) {
  for (const ForkResource& resource : ListForkResources(file, "POST")) {
    if (resource.id != id) continue;
    ByteReader data(file, resource.offset);
    const uint8_t piece_kind = data.U8();
    data.Skip(1);
    // The length test must come before the subtraction below, which would wrap for a declared
    // length of 0 or 1.
    if (!data.ok() || resource.length < kPostHeaderBytes || piece_kind == kPostEndOfFont) break;
    return ForkResource{resource.id, data.position(), resource.length - kPostHeaderBytes};
  }
  return std::nullopt;
}

bool HasType1Heading(Bytes file, uint64_t offset) {
  const std::string_view heading = AsText(ByteReader(file, offset).TakeUpTo(kType1HeadingBytes));
  return heading.starts_with('%') && heading.find("Font") != std::string_view::npos;
}

}  // namespace

std::vector<ForkResource> ListForkResources(Bytes file, std::string_view type) {
  ByteReader reader(file);
  const uint64_t data_start = reader.U32BE();
  const uint64_t map_start = reader.U32BE();
  reader.Seek(map_start + kTypeListOffsetInMap);
  const uint64_t type_list = map_start + reader.U16BE();
  reader.Seek(type_list);

  // Both counts are stored less one.
  for (int types_left = reader.U16BE() + 1; types_left > 0 && reader.ok(); --types_left) {
    const std::string_view found = AsText(reader.Take(4));
    // Worked out as an int, so a stored 0xFFFF gives 65536 and does not wrap to 0.
    const int count = reader.U16BE() + 1;
    // This offset counts from the start of the type list, not of the map.
    const ByteReader references(file, type_list + reader.U16BE());
    if (found == type && reader.ok()) return ReadReferences(file, references, count, data_start);
  }
  return {};
}

std::optional<ForkResource> FindPostResourceOffset(Bytes file) { return FindPostResource(file, kFirstPostId); }

std::optional<ForkResource> NextPostResourceOffset(Bytes file, const ForkResource& previous) {
  // The sum is an int, so after 65535 it matches no id and the run ends.
  return FindPostResource(file, previous.id + 1);
}

Type1Form DetectType1Font(Bytes file) {
  if (HasType1Heading(file, 0)) return Type1Form::kText;
  if (ByteReader(file).U8() == kSegmentMarker && HasType1Heading(file, kSegmentHeaderBytes)) {
    return Type1Form::kSegmented;
  }
  return FindPostResourceOffset(file) ? Type1Form::kResourceFork : Type1Form::kNone;
}

}  // namespace kvx
