// The faces that the engine knows, and the requests by which callers name one at a size on a device.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "fontengine/matrix.h"

namespace kvx {

// FaceInfo::outline_kind.
inline constexpr uint8_t kOutlineFilled = 2;
inline constexpr uint8_t kOutlineHollow = 3;
inline constexpr uint8_t kOutlineExactNameOnly = 0x80;  // in a query

// Unlike a face's number, this stays the same while files come and go.
struct FaceId {
  uint32_t file = 0;  // 0 names no file
  uint32_t record = 0;

  bool operator==(const FaceId&) const = default;
};

// Describes a face, or asks for one.
struct FaceInfo {
  uint16_t typeface = 0;
  std::string name;
  int32_t size_decipoints = 0;
  uint8_t variant_flags = 0;
  uint8_t face_class = 0;
  uint8_t outline_kind = 0;
  uint8_t style_code = 0;
  uint16_t face_word0 = 0;
  uint16_t face_word1 = 0;
  uint16_t first_code = 0;
  uint16_t code_count = 0;
  uint16_t width_percent = 0;
  int16_t parameter0 = 0;
  FaceId id;
};

// Every face, in the order of files and records: face number n is element n - 1. Valid until the set of files changes.
std::span<const FaceInfo> GetFaceInfo();

// All that decides the glyphs and escapements of a realised font.
struct FontKey {
  FaceId face;
  int32_t size_decipoints = 0;
  int32_t device_slot = 0;
  int32_t width_percent = 100;  // of the escapements of outline glyphs
  std::optional<Matrix> transform;

  bool operator==(const FontKey&) const = default;
};

// A plain value that holds nothing of the engine's: keep it, copy it, drop it.
struct FontRequest {
  FontKey key;
  uint16_t typeface = 0;
  mutable uint8_t cache_slot = 0;  // where its instance was last found
};

// The index in GetFaceInfo of the face most like the query: by name, then typeface, style code and variant flags.
// Nothing when there are no faces, or when the query insists on a name that none has.
std::optional<size_t> FindFaceByScore(const FaceInfo& query);

// A request for that face at the query's size, held within 10 to 32767 decipoints. Nothing also when the device slot
// is not in use.
std::optional<FontRequest> FindFont(int device_slot, const FaceInfo& query, const Matrix* transform = nullptr);

// Only 1 to 199 take effect.
void SetFontRequestWidth(FontRequest& request, int32_t width_percent);

}  // namespace kvx
