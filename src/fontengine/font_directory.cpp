#include "fontengine/font_directory.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "runtime/hooks.h"
#include "runtime/reserve.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr int32_t kListedSizeDecipoints = 120;

struct FontDirectory {
  FontFileTable files;
  std::unordered_map<uint32_t, std::shared_ptr<FontFileRecord>> files_by_id;
  std::vector<FaceInfo> faces;
};

FontDirectory directory;

bool IsWinFile(const FontFileRecord& file) { return StartsWithIgnoreCase(file.name, "win"); }

// More codes than a byte can name: the font is in master glyph order.
bool HasMasterOrder(const FontFileRecord& file) { return file.header.code_count > 256; }

bool PassesFilter(const FontFileRecord& file, uint32_t record, std::span<const uint16_t> filter) {
  return !file.filtered || filter.empty() || std::ranges::count(filter, file.faces[record].typeface) > 0;
}

}  // namespace

void BuildFaceIndex(FontFileTable files, std::span<const uint16_t> filter) {
  std::vector<FaceInfo> faces;
  faces.reserve(files.size());
  int win_majority = 0;  // positive when most faces of "win" files are in master glyph order
  for (const auto& file : files) {
    for (uint32_t record = 0; record < file->faces.size(); ++record) {
      if (!PassesFilter(*file, record, filter)) continue;
      faces.push_back(DescribeFace(*file, record));
      if (IsWinFile(*file)) win_majority += HasMasterOrder(*file) ? 1 : -1;
    }
  }
  for (const auto& file : files) {
    file->translates_codes = HasMasterOrder(*file) || (win_majority > 0 && IsWinFile(*file));
  }
  directory = {.files = std::move(files), .faces = std::move(faces)};
  for (const auto& file : directory.files) directory.files_by_id[file->id] = file;
}

void AddToFaceIndex(std::shared_ptr<FontFileRecord> file, std::span<const uint16_t> filter) {
  // Whether a "win" file translates codes depends on all the others.
  if (IsWinFile(*file) || directory.files_by_id.contains(file->id)) {
    FontFileTable files = directory.files;
    const auto old = std::ranges::find(files, file->id, &FontFileRecord::id);
    (old == files.end() ? files.emplace_back() : *old) = std::move(file);
    return BuildFaceIndex(std::move(files), filter);
  }
  // Whatever needs memory comes first, so that the directory is either as it was or complete.
  std::vector<FaceInfo> faces;
  for (uint32_t record = 0; record < file->faces.size(); ++record) {
    if (PassesFilter(*file, record, filter)) faces.push_back(DescribeFace(*file, record));
  }
  ReserveMore(directory.faces, faces.size());
  ReserveMore(directory.files, 1);
  directory.files_by_id[file->id] = file;
  std::ranges::move(faces, std::back_inserter(directory.faces));
  file->translates_codes = HasMasterOrder(*file);
  directory.files.push_back(std::move(file));
}

void RemoveFromFaceIndex(uint32_t id) {
  std::erase_if(directory.faces, [=](const FaceInfo& face) { return face.id.file == id; });
  std::erase_if(directory.files, [=](const auto& file) { return file->id == id; });
  directory.files_by_id.erase(id);
}

const FontFileTable& GetFontFiles() { return directory.files; }

std::shared_ptr<FontFileRecord> FindFontFile(uint32_t id) {
  const auto file = directory.files_by_id.find(id);
  return file == directory.files_by_id.end() ? nullptr : file->second;
}

// A configuration with an alternate face index lists its faces last, and leaves them out when the host asks for a
// trimmed count. This one has none, so both answers are the whole list.
std::span<const FaceInfo> GetFaceInfo() {
  constexpr size_t kAlternateFaces = 0;
  const std::span<const FaceInfo> faces = directory.faces;
  return !AllFacesListedHook() && TrimFaceCountHook() ? faces.first(faces.size() - kAlternateFaces) : faces;
}

FaceInfo DescribeFace(const FontFileRecord& file, uint32_t record) {
  const QX1FaceRecord& face = file.faces[record];
  return {.typeface = face.typeface,
          .name = std::string(face.Name()),
          .size_decipoints = kListedSizeDecipoints,
          .variant_flags = face.variant_flags,
          .face_class = face.face_class,
          .outline_kind = face.hollow ? kOutlineHollow : kOutlineFilled,
          .style_code = face.style_code,
          .face_word0 = face.face_word0,
          .face_word1 = face.face_word1,
          .first_code = file.header.first_code,
          .code_count = file.header.code_count,
          .width_percent = face.width_percent,
          .parameter0 = face.parameter0,
          .id = {file.id, record}};
}

}  // namespace kvx
