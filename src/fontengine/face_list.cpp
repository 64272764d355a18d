#include "fontengine/face_list.h"

#include <algorithm>
#include <array>

#include "fontengine/font_errors.h"
#include "runtime/byte_reader.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

template <typename Record>
std::optional<Record> ReadRecord(FileSlot& file, size_t length = sizeof(Record)) {
  std::array<uint8_t, sizeof(Record)> bytes{};
  if (FileRead(std::span(bytes).first(length), file) != length) return std::nullopt;
  return ByteReader(bytes).Read<Record>();
}

std::optional<FaceList> Open(std::string_view path, const char* mode) {
  FileHandle file = FileOpen(path, mode);
  const auto header = file ? ReadRecord<QX1Header>(*file) : std::nullopt;
  if (!header || header->magic != kQX1Magic) return std::nullopt;
  const int64_t size = FileSeek(*file, 0, SEEK_END) ? FileTell(*file) : -1;
  if (size < 0) return std::nullopt;
  return FaceList{std::move(file), *header, size};
}

size_t FaceLength(const FaceList& list) {
  return std::min<size_t>(list.header.face_record_length, sizeof(QX1FaceRecord));
}

bool SeekFace(FaceList& list, uint16_t index) {
  return FileSeek(*list.file,
                  Saturate(list.header.face_record_offset + int64_t{index} * list.header.face_record_length));
}

// `edit` changes a face and says whether it did.
template <typename Edit>
bool EditFaces(std::string_view path, bool first_only, Edit edit) {
  auto list = Open(path, "rb+");
  if (!list || !list->header.IsAccepted()) return true;

  const uint16_t count = first_only ? 1 : list->header.face_count;
  for (uint16_t index = 0; index < count; ++index) {
    auto face = ReadFaceListEntry(*list, index);
    if (!face) {
      ReportFontError(FontError::kInvalidFontFile);
      return false;
    }
    if (!edit(*face)) continue;
    const Bytes bytes(reinterpret_cast<const uint8_t*>(&*face), FaceLength(*list));
    if (!SeekFace(*list, index) || !FileWrite(bytes, *list->file)) return false;
  }
  return FileClose(std::move(list->file));
}

}  // namespace

std::optional<FaceList> OpenFaceList(std::string_view path) { return Open(path, "rb"); }

std::optional<QX1FaceRecord> ReadFaceListEntry(FaceList& list, uint16_t index) {
  return SeekFace(list, index) ? ReadRecord<QX1FaceRecord>(*list.file, FaceLength(list)) : std::nullopt;
}

bool SetFontFileFaceName(std::string_view path, std::string_view name, uint16_t typeface) {
  return EditFaces(path, /*first_only=*/true, [&](QX1FaceRecord& face) {
    face.typeface = typeface;
    face.SetName(name);
    return true;
  });
}

bool RenameFacesInFile(std::string_view path, std::span<const FaceNameRenameEntry> table) {
  return EditFaces(path, /*first_only=*/false, [&](QX1FaceRecord& face) {
    const auto entry = std::ranges::find(table, face.Name(), &FaceNameRenameEntry::old_name);
    if (entry == table.end()) return false;
    face.SetName(entry->new_name);
    return true;
  });
}

bool RenameFacesInDirectory(std::span<const FaceNameRenameEntry> table) {
  return std::ranges::all_of(FileFindAll("*.QX1"),
                             [&](const FileFindData& file) { return RenameFacesInFile(file.name, table); });
}

}  // namespace kvx
