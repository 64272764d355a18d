// Reads and renames the faces of a QX1 file without loading it. The engine need not be running.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "formats/qx1.h"
#include "runtime/files.h"

namespace kvx {

// The file stays open as long as this lives.
struct FaceList {
  FileHandle file;
  QX1Header header;  // with the face count
  int64_t size = 0;  // of the file, in bytes

  // Each record lies inside the file, and even one declared empty takes a byte of it: so a file holds no more faces
  // than it has bytes, and its faces cost memory in proportion to it.
  bool CanHoldFaces() const { return header.face_count <= size; }
};

// Nothing when the file cannot be opened, is shorter than a header or has another magic number.
std::optional<FaceList> OpenFaceList(std::string_view path);
std::optional<QX1FaceRecord> ReadFaceListEntry(FaceList& list, uint16_t index);

// Rewrites the name, cut to 27 characters, and the typeface number of the file's first face. False when that face
// cannot be read or written; a file that is missing or no font is left alone and counts as done.
bool SetFontFileFaceName(std::string_view path, std::string_view name, uint16_t typeface);

struct FaceNameRenameEntry {
  std::string_view old_name;
  std::string_view new_name;
};

// With the same results as SetFontFileFaceName.
bool RenameFacesInFile(std::string_view path, std::span<const FaceNameRenameEntry> table);
bool RenameFacesInDirectory(std::span<const FaceNameRenameEntry> table);

}  // namespace kvx
