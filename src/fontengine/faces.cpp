#include "fontengine/faces.h"

#include <algorithm>

#include "fontengine/device_slots.h"

namespace kvx {
namespace {

constexpr int32_t kMinSizeDecipoints = 10;
constexpr int32_t kMaxSizeDecipoints = 32767;
constexpr int kNameScore = 10000;

int Score(const FaceInfo& face, const FaceInfo& query) {
  int score = 0;
  if (face.name == query.name) score += kNameScore;
  if (face.typeface == query.typeface) score += 8000;
  if (face.style_code == query.style_code) score += 100;
  if (face.variant_flags == query.variant_flags) score |= 10;
  if (face.typeface == 1) score |= 1;
  return score;
}

}  // namespace

std::optional<size_t> FindFaceByScore(const FaceInfo& query) {
  const std::span<const FaceInfo> faces = GetFaceInfo();
  std::optional<size_t> best;
  int best_score = (query.outline_kind & kOutlineExactNameOnly) ? kNameScore - 1 : -1;
  for (size_t index = 0; index < faces.size(); ++index) {
    if (const int score = Score(faces[index], query); score > best_score) {
      best = index;
      best_score = score;
    }
  }
  return best;
}

std::optional<FontRequest> FindFont(int device_slot, const FaceInfo& query, const Matrix* transform) {
  const auto index = FindFaceByScore(query);
  if (!index || !GetDeviceSlot(device_slot)) return std::nullopt;

  const FaceInfo& face = GetFaceInfo()[*index];
  FontRequest request;
  request.typeface = face.typeface;
  request.key.face = face.id;
  request.key.size_decipoints = std::clamp(query.size_decipoints, kMinSizeDecipoints, kMaxSizeDecipoints);
  request.key.device_slot = device_slot;
  if (transform) request.key.transform = *transform;
  return request;
}

void SetFontRequestWidth(FontRequest& request, int32_t width_percent) {
  if (width_percent >= 1 && width_percent <= 199) request.key.width_percent = width_percent;
}

}  // namespace kvx
