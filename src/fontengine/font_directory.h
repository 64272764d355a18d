// The table of the QX1 files that the engine serves, and the index of their faces.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "fontengine/faces.h"
#include "fontengine/font_file.h"

namespace kvx {

using FontFileTable = std::vector<std::shared_ptr<FontFileRecord>>;

// Replaces the table and builds the face index. A filter that is not empty names the only typefaces to be taken from
// filtered files.
void BuildFaceIndex(FontFileTable files, std::span<const uint16_t> filter);
// The same for one file more, or a fresh version of one with the same ID.
void AddToFaceIndex(std::shared_ptr<FontFileRecord> file, std::span<const uint16_t> filter);
// Takes a file and its faces out. It needs no memory, so that a job that ran out can still clean up.
void RemoveFromFaceIndex(uint32_t id);

const FontFileTable& GetFontFiles();
// Null when the file is not in the table.
std::shared_ptr<FontFileRecord> FindFontFile(uint32_t id);

FaceInfo DescribeFace(const FontFileRecord& file, uint32_t record);

}  // namespace kvx
