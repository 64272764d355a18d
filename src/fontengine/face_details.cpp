#include "fontengine/face_details.h"

#include "fontengine/char_set.h"
#include "fontengine/font_directory.h"
#include "fontengine/font_errors.h"

namespace kvx {

std::optional<FaceDetails> GetFaceDetails(size_t index, int variant) {
  if (index >= GetFaceInfo().size()) return std::nullopt;
  const FaceInfo& face = GetFaceInfo()[index];
  const auto file = FindFontFile(face.id.file);
  const auto contents = LoadFontFileContents(*file);
  if (!contents || file->header.size_record_count == 0) return std::nullopt;

  ByteReader reader(contents->bytes(), file->header.size_record_offset);
  const auto record = reader.Read<QX1SizeRecord>(file->header.size_record_length);
  GlyphSetData set;
  set.bytes = ByteReader(contents->bytes(), record.set_offset).TakeRest();
  set.tables = ByteReader(set.bytes, offsetof(QX1BitmapSetHeader, tables)).Read<QX1SetTables>();
  set.variant = variant & (kVariantBold | kVariantItalic);

  ByteReader table = set.WidthTable();
  std::vector<uint16_t> widths(face.code_count);
  for (uint16_t& width : widths) width = table.U16LE();
  if (!reader.ok() || !table.ok()) return ReportFontError(FontError::kReadingFontFile);
  return FaceDetails{face, file->header.font_box, record.kind == QX1SetKind::kOutline, std::move(widths)};
}

std::optional<std::string> GetFontFilePath(const FontRequest& request) {
  const auto file = FindFontFile(request.key.face.file);
  return file ? std::optional(MakeWorkPath(file->name)) : std::nullopt;
}

}  // namespace kvx
