#include "fontengine/font_file.h"

#include <new>

#include "fontengine/face_list.h"
#include "fontengine/font_errors.h"
#include "runtime/errors.h"

namespace kvx {
namespace {

std::optional<std::vector<QX1FaceRecord>> ReadFaces(FaceList& list) {
  if (!list.CanHoldFaces()) return ReportFontError(FontError::kReadingFaceList);
  std::vector<QX1FaceRecord> faces;
  try {
    faces.reserve(list.header.face_count);
  } catch (const std::bad_alloc&) {
    // Logged as the engine's own error; the job still ends for want of memory, rather than print without the faces.
    ReportFontError(FontError::kTooManyFaces);
    throw;
  }
  for (uint16_t index = 0; index < list.header.face_count; ++index) {
    const auto face = ReadFaceListEntry(list, index);
    if (!face) return ReportFontError(FontError::kReadingFaceList);
    faces.push_back(*face);
  }
  return faces;
}

}  // namespace

bool LoadFontFileFaces(FontFileRecord& file) {
  auto list = OpenFaceList(file.name);
  if (!list || !list->header.IsAccepted()) return true;
  auto faces = ReadFaces(*list);
  if (!faces) return false;
  file.header = list->header;
  file.faces = std::move(*faces);
  return true;
}

std::shared_ptr<const FileContents> LoadFontFileContents(FontFileRecord& file) {
  if (auto held = file.contents.lock()) return held;
  auto read = FileReadAll(file.name);
  if (!read) {
    ReportFontError(FontError::kReadingFontFile);
    // Its faces are on offer and may be on the page already: to go on would lose text without a word.
    ReportError(ErrorCode::kUnableToLoadFont);
    return nullptr;
  }
  auto contents = std::make_shared<const FileContents>(std::move(*read));
  file.contents = contents;
  return contents;
}

}  // namespace kvx
