// The realised fonts. The least recently used make way for new ones, and give up their glyphs when memory is short.
#pragma once

#include <cstddef>
#include <functional>

#include "fontengine/font_instance.h"

namespace kvx {

// Valid until the next call. Null when the request's face or device is gone, or its file cannot be read.
FontInstance* RealizeFontInstance(const FontRequest& request);

void PurgeFontCache(const std::function<bool(const FontInstance&)>& is_stale);

// Undoes GetCharEscapementInto.
void ForgetEscapementChanges();

// Frees cached glyphs until there is room for that many more bytes of them.
void MakeRoomForGlyph(size_t bytes);

}  // namespace kvx
