// One version of one QX1 file, as the engine knows it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/qx1.h"
#include "runtime/files.h"

namespace kvx {

struct FontFileRecord {
  uint32_t id = 0;  // shared by the versions of a file
  std::string name;
  std::optional<FileFindData> listed_as;  // nothing for a file that was added by name
  QX1Header header;
  std::vector<QX1FaceRecord> faces;

  bool filtered = false;                       // whether the face filter list applies
  bool translates_codes = false;               // through the current symbol set
  std::weak_ptr<const FileContents> contents;  // held by the file's font instances
};

// Reads the header and the faces. A file that is missing or no font has no faces; false, with none either, when they
// are damaged.
bool LoadFontFileFaces(FontFileRecord& file);

// All the file's bytes, read when nothing holds them yet; null when that fails.
std::shared_ptr<const FileContents> LoadFontFileContents(FontFileRecord& file);

}  // namespace kvx
