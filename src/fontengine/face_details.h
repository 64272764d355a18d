// What only a face's file can tell about it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontengine/faces.h"
#include "formats/qx1.h"

namespace kvx {

// The box and the widths are in the units of the file's first glyph set.
struct FaceDetails {
  FaceInfo info;
  QX1Box font_box;
  bool is_outline = false;
  std::vector<uint16_t> widths;  // from the first code on
};

// `index` is one into GetFaceInfo. Nothing when there is no such face or its file is damaged.
std::optional<FaceDetails> GetFaceDetails(size_t index, int variant);

std::optional<std::string> GetFontFilePath(const FontRequest& request);

}  // namespace kvx
