#include "fontengine/escapement.h"

#include <algorithm>
#include <type_traits>

#include "fontengine/char_set.h"
#include "fontengine/font_cache.h"
#include "fontengine/font_errors.h"
#include "runtime/text.h"

namespace kvx {
namespace {

// Each gives the function from the index of a code and its width in the set to its escapement.

auto WidthConverter(const FontInstance&, const BitmapSetInstance& set) {
  const int32_t bold = (set.header.flags & kSetWidthsIncludeSmear) ? 0 : set.bold_smear.width;
  return [&set, bold](size_t, int32_t width) {
    return MulDivRoundSigned(width + bold, set.device.metric.x, set.resolution.x);
  };
}

// One family is given a narrower space at six points.
bool HasNarrowSpace(const FontInstance& instance) {
  return (instance.key.size_decipoints + 5) / 10 == 6 && StartsWithIgnoreCase(instance.file->name, "ZANTAX");
}

auto WidthConverter(const FontInstance& instance, const OutlineSetInstance& set) {
  const Fixed scale = set.design_x_scale * instance.key.width_percent / 100;
  const Fixed space_scale = HasNarrowSpace(instance) ? set.design_x_scale - set.design_x_scale * 15 / 100 : scale;
  const std::optional<size_t> space = instance.IndexOf(' ');
  const bool adds_bold = (set.variant & kVariantBold) && !set.HasOwnWidths() && set.builtin_variant != set.variant;
  const int32_t bold = adds_bold ? set.bold_width : 0;

  return [=, &set](size_t index, int32_t width) {
    const int32_t dots = Saturate(RoundFixed((width + bold) * (index == space ? space_scale : scale)));
    return std::max(MulDivRoundSigned(dots, set.device.metric.x, kDesignDpi), width != 0 ? 1 : 0);
  };
}

// Turns the set's widths, for as many codes as it has, into escapements.
template <typename Set>
void ComputeEscapements(const FontInstance& instance, const Set& set, std::span<int32_t> escapements) {
  size_t count = escapements.size();
  if (std::is_same_v<Set, BitmapSetInstance>) count = std::min<size_t>(count, set.glyph_count);
  ByteReader table = set.WidthTable();
  ByteReader widths(table.Take(count * sizeof(uint16_t)));
  if (!table.ok()) {
    ReportFontError(FontError::kReadingFontFile);
    return;
  }
  const auto convert = WidthConverter(instance, set);
  for (size_t index = 0; index < count; ++index) escapements[index] = convert(index, widths.U16LE());
}

std::span<int32_t> Escapements(FontInstance& instance, int variant) {
  std::vector<int32_t>& escapements = instance.cache(variant).escapements;
  if (escapements.empty()) {
    std::vector<int32_t> computed(instance.file->header.code_count);
    if (const auto chosen = GetCharSetInstance(instance, variant, SetPurpose::kEscapements)) {
      std::visit([&](const auto& set) { ComputeEscapements(instance, set, computed); }, *chosen);
    }
    escapements = std::move(computed);
  }
  return escapements;
}

int32_t DotsPerInch(const BitmapSetInstance& set) { return set.resolution.x; }
int32_t DotsPerInch(const OutlineSetInstance& set) { return set.header.units_per_em; }

}  // namespace

int32_t GetCharEscapementCached(FontInstance& instance, uint16_t code, int variant) {
  const auto index = instance.IndexOf(code);
  return index ? Escapements(instance, variant)[*index] : 0;
}

std::optional<int32_t> GetCharEscapement(const FontRequest& request, uint16_t code, int variant) {
  FontInstance* instance = RealizeFontInstance(request);
  if (!instance) return std::nullopt;
  return GetCharEscapementCached(*instance, instance->Translate(code), variant);
}

int32_t GetEscapementOfWidth(const FontRequest& request, uint16_t code, int variant, uint16_t width) {
  const FontInstance* instance = RealizeFontInstance(request);
  const auto index = instance ? instance->IndexOf(code) : std::nullopt;
  const auto chosen = index ? GetCharSetInstance(*instance, variant, SetPurpose::kEscapements) : std::nullopt;
  return chosen ? std::visit([&](const auto& set) { return WidthConverter(*instance, set)(*index, width); }, *chosen)
                : 0;
}

std::optional<int32_t> GetCharEscapementInto(const FontRequest& request, int32_t index, int32_t advance_quarter_dots,
                                             int32_t metric_dpi) {
  FontInstance* instance = RealizeFontInstance(request);
  if (!instance || index < 0 || index >= instance->file->header.code_count) return std::nullopt;
  const auto chosen = GetCharSetInstance(*instance, 0, SetPurpose::kEscapements);
  if (!chosen) return 0;

  const int32_t dpi = std::visit([](const auto& set) { return DotsPerInch(set); }, *chosen);
  instance->escapements_changed = true;
  for (VariantCache& cache : instance->variants) cache.metrics.reset();
  return Escapements(*instance, 0)[static_cast<size_t>(index)] =
             MulDivRoundSigned(advance_quarter_dots, metric_dpi, 4 * dpi);
}

}  // namespace kvx
