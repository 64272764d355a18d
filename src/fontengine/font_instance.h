// A face realised at one size for one device, with all that has been computed for it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "fontengine/device_slots.h"
#include "fontengine/faces.h"
#include "fontengine/font_file.h"
#include "fontengine/glyph_bitmap.h"
#include "fontengine/metrics.h"
#include "fontengine/symbol_sets.h"

namespace kvx {

struct CachedGlyph {
  enum class Kind { kMissing, kHeld, kGiant };

  Kind kind = Kind::kMissing;
  bool has_ink = false;
  GlyphBitmap bitmap;  // of a held glyph
};

// Each is made on first use; the tables are indexed from the font's first code.
struct VariantCache {
  std::vector<int32_t> escapements;
  std::vector<std::unique_ptr<CachedGlyph>> glyphs;
  std::optional<FontMetrics> metrics;
};

struct FontInstance {
  FontKey key;
  DeviceSlot device;
  std::shared_ptr<const FontFileRecord> file;
  std::shared_ptr<const FileContents> contents;

  std::array<VariantCache, kVariantCount> variants;
  size_t glyph_bytes = 0;
  // The only state that does not follow from the key, the device and the file.
  bool escapements_changed = false;
  uint64_t last_use = 0;

  const QX1FaceRecord& face() const { return file->faces[key.face.record]; }
  VariantCache& cache(int variant) { return variants[static_cast<size_t>(variant) % kVariantCount]; }

  uint16_t Translate(uint16_t code) const { return file->translates_codes ? MapCodeToGlyph(code) : code; }
  // Nothing for a code outside the font.
  std::optional<size_t> IndexOf(uint16_t code) const {
    const auto index = static_cast<size_t>(code - file->header.first_code);
    return index < file->header.code_count ? std::optional(index) : std::nullopt;
  }
};

}  // namespace kvx
