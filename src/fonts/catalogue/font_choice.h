// Answers a request with one catalogued font whose face exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "fontengine/faces.h"
#include "fonts/catalogue/avail_font.h"

namespace kvx {

struct FontChoice {
  const CAvailFont* font = nullptr;
  const FaceInfo* face = nullptr;  // null only when the engine has no face at all
};

// Converts a download when it is first chosen, and marks and passes over fonts whose face is missing. The criteria take
// the font's size, spacing and width.
FontChoice ChooseAvailFont(FontCriteria& criteria);

struct RealisedFont {
  FontCriteria criteria;       // as the choice and the face's metrics left them
  std::optional<FaceId> face;  // none when the engine could not realise it
  std::shared_ptr<ConvertedFont> download;
};

// Answers are remembered until the catalogue changes, because typeset pages switch fonts thousands of times.
RealisedFont RealizeFont(const FontCriteria& request);
void ForgetFontChoices();

// Catalogues the font that best answers the request as an optional font with that ID and the request's values.
void AddFontAlias(FontCriteria criteria, int32_t font_id);

// The first face of that name in any letter case, of that engine typeface or of that ID; null for none.
const FaceInfo* FindFaceByName(std::string_view name);
const FaceInfo* FindFaceByTypeface(uint16_t typeface);
// The place of that face in the engine's list, counted from 0; 0 also when there is none.
size_t FaceIndexOfTypeface(uint16_t typeface);
const FaceInfo* FindFaceById(FaceId id);

}  // namespace kvx
