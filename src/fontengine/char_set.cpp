#include "fontengine/char_set.h"

#include <algorithm>

#include "fontengine/font_errors.h"
#include "fontengine/outline/pen.h"

namespace kvx {
namespace {

constexpr size_t kDefaultSetHeaderLength = 64;
constexpr int32_t kDefaultBitmapDpi = 300;
// An inch in decipoints, times a hundred percent.
constexpr int64_t kPercentDecipointsPerInch = 72000;

bool BitmapSetFits(const QX1SizeRecord& record, const FontInstance& instance, Resolution resolution) {
  const int32_t points = (instance.key.size_decipoints + 5) / 10;
  return record.kind == QX1SetKind::kBitmap && instance.device.orientation == 0 && points < 128 &&
         points == record.point_size && Resolution{record.match_x_dpi, record.match_y_dpi} == resolution &&
         record.width_percent == instance.face().width_percent && record.hollow == instance.face().hollow;
}

std::optional<QX1SizeRecord> ChooseSet(const FontInstance& instance, int variant, Resolution resolution) {
  const uint16_t count = instance.file->header.size_record_count;
  const bool by_variant_only = instance.face().variant_flags & kFaceSetsByVariantOnly;

  auto candidate = count > 0 ? ReadSizeRecord(instance, 0) : std::nullopt;
  for (uint16_t index = 1; candidate && index < count; ++index) {
    const auto record = ReadSizeRecord(instance, index);
    if (!record) return std::nullopt;
    const bool is_outline = record->kind == QX1SetKind::kOutline;
    const bool is_variant = record->builtin_variant == variant;
    if (by_variant_only ? is_outline : BitmapSetFits(*record, instance, resolution)) {
      if (is_variant) return record;
      if (record->builtin_variant == 0) candidate = record;
    } else if (is_outline && is_variant && candidate->kind == QX1SetKind::kOutline) {
      candidate = record;
    }
  }
  return candidate;
}

template <typename Set>
std::optional<Set> ReadSet(const FontInstance& instance, uint32_t offset, size_t header_length, int variant) {
  Set set;
  set.bytes = ByteReader(instance.contents->bytes(), offset).TakeRest();
  ByteReader reader(set.bytes);
  set.header = reader.Read<decltype(set.header)>(header_length);
  if (!reader.ok()) return ReportFontError(FontError::kReadingFontFile);

  set.tables = set.header.tables;
  set.first_code = set.header.first_code;
  set.glyph_count = set.header.glyph_count;
  set.variant = variant;
  set.device = instance.device;
  return set;
}

std::optional<CharSetInstance> RealizeBitmapSet(const FontInstance& instance, const QX1SizeRecord& record,
                                                int variant) {
  auto set = ReadSet<BitmapSetInstance>(instance, record.set_offset, sizeof(QX1BitmapSetHeader), variant);
  if (!set) return std::nullopt;

  const QX1BitmapSetHeader& header = set->header;
  set->resolution = {header.x_dpi ? header.x_dpi : kDefaultBitmapDpi, header.y_dpi ? header.y_dpi : kDefaultBitmapDpi};
  if (variant & kVariantBold) {
    set->bold_smear = {std::max<int32_t>(header.bold_smear_x, 0), std::max<int32_t>(header.bold_smear_y, 0)};
  }
  if (variant & kVariantItalic) set->slant = header.slant;
  return *set;
}

int SmearCode(const OutlineSetInstance& set, int32_t size_decipoints, bool synthetic_bold) {
  constexpr int64_t kMaxSmearDots = 7;
  constexpr int kMaxHollowPen = 4;
  const int32_t dpi = IsSideways(set.device.orientation) ? set.device.device.y : set.device.device.x;
  const int64_t percent = synthetic_bold ? set.header.bold_smear : set.hollow ? set.header.hollow_pen : 0;
  const int dots = Saturate(std::min(percent * size_decipoints * dpi / kPercentDecipointsPerInch, kMaxSmearDots));

  if (!synthetic_bold) return std::min(dots, kMaxHollowPen);
  if (set.hollow) return std::max(dots, 1);
  return kFirstBarPen + std::max(dots, (set.header.flags & kSetBoldMayVanish) ? 0 : 1);
}

// Escapements depend on exactly these truncations.
Fixed DesignXScale(int64_t size_decipoints, int64_t width_percent, int64_t units_per_em) {
  constexpr int64_t kParts = kPercentDecipointsPerInch / 10;
  const int64_t em_parts = kDesignDpi * size_decipoints * width_percent / 10;
  const int64_t em_dots = em_parts / kParts;
  const Fixed unit = kFixedOne / units_per_em;
  return em_dots * unit + kFixedOne % units_per_em * em_dots / units_per_em + em_parts % kParts * unit / kParts;
}

// Pixels a design unit, in 16.16: 65536 / 720 is 91 + 1/45.
int32_t DeviceScale(int64_t dpi, int64_t size_decipoints, int64_t units_per_em) {
  const int64_t product = dpi * size_decipoints;
  return Saturate((45 * units_per_em + 2 * product) / (90 * units_per_em) +
                  (91 * product + units_per_em / 2) / units_per_em);
}

void ScaleOutlineSet(OutlineSetInstance& set, const FontInstance& instance, uint16_t slant) {
  const int32_t x = DeviceScale(set.device.device.x, instance.key.size_decipoints, set.header.units_per_em);
  const int32_t y = DeviceScale(set.device.device.y, instance.key.size_decipoints, set.header.units_per_em);
  const auto widened = [&](int32_t scale) { return MulDivRoundSigned(scale, instance.face().width_percent, 100); };
  const auto sheared = [&](int32_t scale) { return Saturate(MulFixed(scale, slant)); };
  const Matrix by_orientation[] = {
      {widened(x), -sheared(x), 0, y},
      {0, -x, widened(y), -sheared(y)},
      {widened(-x), -sheared(-x), 0, -y},
      {0, x, -widened(y), sheared(y)},
  };
  set.matrix = by_orientation[set.device.orientation];

  const int32_t scale = IsSideways(set.device.orientation) ? std::max(x, widened(y)) : std::max(set.matrix.a, y);
  if (scale > static_cast<int16_t>(set.header.hint_limit)) set.flags &= ~kSetHasHintRules;
}

// Hints and fills without a pen work only along the axes.
void TransformOutlineSet(OutlineSetInstance& set, const Matrix& transform, bool keeps_flags) {
  set.matrix = MultiplyMatrix(set.matrix, transform);
  if (!keeps_flags) set.flags &= ~(kSetHasHintRules | kSetBoldMayVanish);
}

std::optional<CharSetInstance> RealizeOutlineSet(const FontInstance& instance, const QX1SizeRecord& record, int variant,
                                                 const Matrix* transform) {
  const size_t header_length = record.set_header_length ? record.set_header_length : kDefaultSetHeaderLength;
  auto set = ReadSet<OutlineSetInstance>(instance, record.set_offset, header_length, variant);
  if (!set) return std::nullopt;
  const QX1OutlineSetHeader& header = set->header;
  if (header.units_per_em == 0) return ReportFontError(FontError::kInvalidFontFile);

  const int synthetic = variant & ~record.builtin_variant;
  set->builtin_variant = record.builtin_variant;
  set->hollow = instance.face().hollow != 0;
  set->flags = header.flags;
  set->smear_code = SmearCode(*set, instance.key.size_decipoints, synthetic & kVariantBold);
  set->design_x_scale = DesignXScale(instance.key.size_decipoints, instance.face().width_percent, header.units_per_em);
  set->bold_width = static_cast<int8_t>(header.bold_smear) * header.units_per_em / 100;
  ScaleOutlineSet(*set, instance, (synthetic & kVariantItalic) ? header.slant : 0);
  if (instance.key.transform) TransformOutlineSet(*set, *instance.key.transform, /*keeps_flags=*/false);
  if (transform) TransformOutlineSet(*set, *transform, transform->IsAxisAligned());
  return *set;
}

}  // namespace

std::optional<QX1SizeRecord> ReadSizeRecord(const FontInstance& instance, uint16_t index) {
  const QX1Header& header = instance.file->header;
  ByteReader reader(instance.contents->bytes(),
                    header.size_record_offset + uint64_t{index} * header.size_record_length);
  const auto record = reader.Read<QX1SizeRecord>(header.size_record_length);
  if (!reader.ok()) return ReportFontError(FontError::kReadingFontFile);
  return record;
}

std::optional<ByteReader> GlyphSetData::FindGlyph(uint16_t code) const {
  const auto index = static_cast<uint64_t>(code - first_code);
  if (index >= glyph_count) return std::nullopt;
  ByteReader reader(bytes, static_cast<uint16_t>(tables.glyph_table_offset) + index * sizeof(uint32_t));
  const uint32_t offset = reader.U32LE();
  reader.Seek(offset);
  if (!reader.ok()) return ReportFontError(FontError::kReadingFontFile);
  return offset != 0 ? std::optional(reader) : std::nullopt;
}

std::optional<CharSetInstance> GetCharSetInstance(const FontInstance& instance, int variant, SetPurpose purpose,
                                                  const Matrix* transform) {
  variant &= kVariantBold | kVariantItalic;
  const Resolution resolution = purpose == SetPurpose::kRendering ? instance.device.device : instance.device.match;
  const auto record = ChooseSet(instance, variant, transform || instance.key.transform ? Resolution{} : resolution);
  if (!record) return std::nullopt;
  switch (record->kind) {
    case QX1SetKind::kBitmap: return RealizeBitmapSet(instance, *record, variant);
    case QX1SetKind::kOutline: return RealizeOutlineSet(instance, *record, variant, transform);
  }
  return ReportFontError(FontError::kInvalidFontType);
}

}  // namespace kvx
