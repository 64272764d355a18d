/*
 * Finds where the font starts in a file and hands out its tables by tag. Tables are views into the
 * bytes given to the constructor, which must outlive the directory and each view.
 */
#include "converter/truetype/sfnt.h"

#include "converter/truetype/resource_fork.h"

namespace kvx {
namespace {

constexpr size_t kOffsetTableBytes = 12;
constexpr size_t kDirEntryBytes = 16;

bool StartsWithOffsetTable(Bytes data) {
  const uint32_t version = ByteReader(data).U32BE();
  return data.size() >= kOffsetTableBytes && (version == 0x00010000 || version == 0);
}

}  // namespace

std::optional<size_t> FindSfntOffset(Bytes file) {
  if (StartsWithOffsetTable(file)) return 0;
  const std::vector<ForkResource> fonts = ListForkResources(file, "sfnt");
  if (fonts.empty() || !StartsWithOffsetTable(file.subspan(fonts.front().offset))) return std::nullopt;
  return fonts.front().offset;
}

SfntDirectory::SfntDirectory(Bytes sfnt) : sfnt_(sfnt) {
  if (!StartsWithOffsetTable(sfnt)) FailConversion(ConverterMessage::kInvalidFontData);
  ByteReader reader(sfnt, 4);
  const size_t table_count = reader.U16BE();
  reader.Seek(kOffsetTableBytes);
  // Three tables take 48 bytes from offset 12. A directory cut short throws below, so entries_
  // holds whole entries, which the backward walk in Find needs to stop at 0.
  entries_ = reader.Take(table_count * kDirEntryBytes);
  CheckRead(reader);
}

std::optional<Bytes> SfntDirectory::Find(std::string_view tag) const {
  for (size_t end = entries_.size(); end > 0; end -= kDirEntryBytes) {
    ByteReader entry(entries_, end - kDirEntryBytes);
    if (AsText(entry.Take(4)) != tag) continue;
    entry.Skip(4);  // checksum
    ByteReader table(sfnt_, entry.U32BE());
    // A bad offset throws here, while a length that runs past the end only shortens the view.
    CheckRead(table);
    return table.TakeUpTo(entry.U32BE());
  }
  return std::nullopt;
}

Bytes SfntDirectory::Require(std::string_view tag) const {
  const std::optional<Bytes> table = Find(tag);
  if (!table) FailConversion(ConverterMessage::kInvalidFontData);
  return *table;
}

}  // namespace kvx
