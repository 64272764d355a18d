#include "fontengine/metrics.h"

#include <algorithm>
#include <cstdlib>

#include "fontengine/char_set.h"
#include "fontengine/escapement.h"
#include "fontengine/font_cache.h"
#include "fontengine/font_directory.h"
#include "fontengine/font_errors.h"
#include "fontengine/outline/outline_glyph.h"

namespace kvx {
namespace {

// Metrics under a transform are not kept with the instance.
std::optional<FontMetrics> transformed_metrics;

int64_t Reach(const MetricBox& box) {
  return std::max({-int64_t{box.left}, -int64_t{box.bottom}, int64_t{box.right}, int64_t{box.top}});
}

template <typename Header>
std::optional<Header> ReadGlyphHeader(const GlyphSetData& set, uint16_t code) {
  auto reader = set.FindGlyph(code);
  if (!reader) return std::nullopt;
  const auto header = reader->Read<Header>();
  if (!reader->ok()) return ReportFontError(FontError::kReadingFontFile);
  return header;
}

MetricBox DeviceBox(const OutlineSetInstance& set, const QX1Box& box) {
  return WidenByPen(TransformBox(set.matrix, box), ChoosePen(set));
}

// In the set's dots.
MetricBox StyledBox(const BitmapSetInstance& set, const QX1Box& box) {
  const auto lean = [&](int32_t height) { return Saturate(RoundFixed(Fixed{set.slant} * std::max(height, 0))); };
  return {box.x0 - lean(box.y1), -box.y1, box.x1 + lean(-box.y0) + set.bold_smear.width,
          -box.y0 + set.bold_smear.height};
}

MetricBox UprightDeviceBox(const BitmapSetInstance& set, const QX1Box& stored) {
  const MetricBox box = StyledBox(set, stored);
  const auto x = [&](int32_t dots) { return MulDivRoundSigned(dots, set.device.device.x, set.resolution.x); };
  const auto y = [&](int32_t dots) { return MulDivRoundSigned(dots, set.device.device.y, set.resolution.y); };
  return {x(box.left), y(box.bottom), x(box.right), y(box.top)};
}

MetricBox TurnedClockwise(MetricBox box, int32_t turns) {
  for (; turns > 0; --turns) box = {box.bottom, Saturate(-int64_t{box.right}), box.top, Saturate(-int64_t{box.left})};
  return box;
}

std::optional<MetricBox> GetInstanceCharBox(const OutlineSetInstance& set, uint16_t code) {
  const auto header = ReadGlyphHeader<QX1GlyphHeader>(set, code);
  if (!header) return std::nullopt;
  MetricBox box = DeviceBox(set, header->box);
  if (box.right == box.left) ++box.right;
  if (box.top == box.bottom) ++box.top;
  return box;
}

std::optional<MetricBox> GetInstanceCharBox(const BitmapSetInstance& set, uint16_t code) {
  const auto header = ReadGlyphHeader<QX1BitmapGlyphHeader>(set, code);
  if (!header) return std::nullopt;
  return TurnedClockwise(UprightDeviceBox(set, *header), set.device.orientation);
}

template <typename Set>
MetricBox CharBoxOrEmpty(const Set& set, uint16_t code) {
  return GetInstanceCharBox(set, code).value_or(MetricBox{});
}

// The device length of the design vector (0, height), along the glyph's own vertical.
int32_t TransformedOffset(const OutlineSetInstance& set, int32_t height) {
  const FixedPoint offset = TransformVector(set.matrix, 0, height);
  const Fixed by_orientation[] = {offset.y, -offset.x, -offset.y, offset.x};
  return Saturate(RoundFixed(by_orientation[set.device.orientation]));
}

// A character's box with its top up, whatever the device's orientation.
template <typename Set>
MetricBox UprightCharBox(const Set& set, uint16_t code) {
  return TurnedClockwise(CharBoxOrEmpty(set, code), ReverseTurns(set.device.orientation));
}

void MeasureSet(const OutlineSetInstance& set, FontMetrics& metrics) {
  // A bitmap is its frame widened to whole bytes.
  constexpr int32_t kBitmapMargin = kHintedFrameMargin + 7;
  const QX1OutlineSetHeader& header = set.header;
  metrics.slant = header.slant;
  metrics.set_variant = set.builtin_variant;
  metrics.bold_smear = header.bold_smear;
  metrics.hollow_pen = header.hollow_pen;

  metrics.font_box = DeviceBox(set, header.box);
  metrics.ink_reach = Saturate(Reach(metrics.font_box) + kBitmapMargin);
  metrics.cap_height = header.cap_height ? TransformedOffset(set, -header.cap_height) : UprightCharBox(set, 'H').top;
  metrics.x_height = header.x_height ? TransformedOffset(set, -header.x_height) : UprightCharBox(set, 'x').top;
  metrics.ascent = header.ascent ? TransformedOffset(set, -header.ascent) : metrics.cap_height;
  metrics.descent =
      header.descent ? TransformedOffset(set, header.descent) : Saturate(-int64_t{UprightCharBox(set, 'g').bottom});
}

void MeasureSet(const BitmapSetInstance& set, FontMetrics& metrics) {
  const MetricBox upright = UprightDeviceBox(set, set.header.box);
  metrics.is_bitmap_set = true;
  metrics.font_box = TurnedClockwise(upright, set.device.orientation);
  metrics.ascent = upright.top;
  metrics.descent = Saturate(-int64_t{upright.bottom});
  if (set.device.orientation == 2) std::swap(metrics.ascent, metrics.descent);
  metrics.cap_height = UprightCharBox(set, 'H').top;
  metrics.x_height = UprightCharBox(set, 'x').top;

  // Bold spreads ink downwards although it raises the box, and both styling and scaling round.
  constexpr int32_t kRounding = 2;
  const int64_t dots = Reach(StyledBox(set, set.header.box)) + 2 * set.bold_smear.height + kRounding;
  const int32_t device_dpi = std::max(set.device.device.x, set.device.device.y);
  metrics.ink_reach = Saturate(dots * device_dpi / std::min(set.resolution.x, set.resolution.y) + kRounding);
}

void MeasureFace(FontInstance& instance, FontMetrics& metrics) {
  const QX1FaceRecord& face = instance.face();
  const int32_t size = instance.key.size_decipoints;
  const Resolution metric = instance.device.metric;
  const auto scaled = [&](int32_t percent) {
    return MulDivRoundSigned(MulDivRoundSigned(percent, size, 10), metric.y, 7200);
  };

  metrics.face = DescribeFace(*instance.file, instance.key.face.record);
  metrics.face.size_decipoints = size;
  metrics.parameter0 = MulDivRoundSigned(face.parameter0, MulDiv(metric.x, size, 10), 7200);
  metrics.parameter1 = scaled(face.parameter1);
  metrics.parameter2 = scaled(face.parameter2);
  metrics.parameter3 = scaled(face.parameter3);
  metrics.parameter4 = scaled(face.parameter4);
  metrics.space_escapement = GetCharEscapementCached(instance, ' ', 0);

  const auto first_set = ReadSizeRecord(instance, 0).value_or(QX1SizeRecord{});
  metrics.pitch_word = MulDiv(MulDiv(4 * (first_set.match_y_dpi & 0xFF), metric.x, 1000), size, 720);
}

template <typename Set>
std::optional<FontMetrics> ComputeFontMetrics(FontInstance& instance, const Set& set) {
  FontMetrics metrics;
  MeasureFace(instance, metrics);
  for (const uint16_t code : {'f', 'H'}) {
    const auto box = GetInstanceCharBox(set, code);
    if (!box) return std::nullopt;
    const int64_t overhang = int64_t{box->right} - GetCharEscapementCached(instance, code, set.variant);
    metrics.overhang = std::max(metrics.overhang, Saturate(overhang));
  }
  MeasureSet(set, metrics);
  metrics.ascent = std::max(metrics.ascent, 0);
  metrics.descent = std::max(metrics.descent, 0);
  return metrics;
}

}  // namespace

const FontMetrics* GetFontMetrics(const FontRequest& request, int variant, const Matrix* transform) {
  FontInstance* instance = RealizeFontInstance(request);
  if (!instance) return nullptr;

  std::optional<FontMetrics>& metrics = transform ? transformed_metrics : instance->cache(variant).metrics;
  if (transform || !metrics) {
    const auto chosen = GetCharSetInstance(*instance, variant, SetPurpose::kRendering, transform);
    if (!chosen) return nullptr;
    metrics = std::visit([&](const auto& set) { return ComputeFontMetrics(*instance, set); }, *chosen);
  }
  return metrics ? &*metrics : nullptr;
}

std::optional<MetricBox> GetCharBox(const FontRequest& request, uint16_t code, int variant, const Matrix* transform) {
  const FontInstance* instance = RealizeFontInstance(request);
  if (!instance) return std::nullopt;
  code = instance->Translate(code);
  const auto chosen = GetCharSetInstance(*instance, variant, SetPurpose::kRendering, transform);
  if (!chosen || !instance->IndexOf(code)) return std::nullopt;
  return std::visit([&](const auto& set) { return GetInstanceCharBox(set, code); }, *chosen);
}

}  // namespace kvx
