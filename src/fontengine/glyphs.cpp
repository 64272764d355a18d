#include "fontengine/glyphs.h"

#include <algorithm>
#include <variant>

#include "fontengine/bitmap/bitmap_glyph.h"
#include "fontengine/char_set.h"
#include "fontengine/font_cache.h"
#include "fontengine/outline/outline_glyph.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// A glyph that has been found and measured, but not rendered.
using GlyphSource = std::variant<BitmapGlyph, OutlineGlyph>;

// A larger glyph is not rendered just to see whether it has ink.
constexpr int64_t kLargeGlyphBytes = 4096;
constexpr uint64_t kWorkPerRendering = 64;

// Glyphs under a transform are not kept with the instance.
CachedGlyph transformed_glyph;

std::optional<GlyphSource> FindGlyph(const FontInstance& instance, uint16_t code, int variant,
                                     const Matrix* transform) {
  const auto chosen = GetCharSetInstance(instance, variant, SetPurpose::kRendering, transform);
  if (!chosen) return std::nullopt;
  return std::visit([&](const auto& set) -> std::optional<GlyphSource> { return ReadGlyph(set, code); }, *chosen);
}

Rect FrameOf(const GlyphSource& source) {
  return std::visit([](const auto& glyph) { return glyph.frame; }, source);
}

// Nothing when the work is refused. Its amount is known only afterwards, but no single glyph takes long.
std::optional<RenderedGlyph> RenderWindow(const GlyphSource& source, const Rect& window, WorkCharge charge) {
  if (charge && !charge(kWorkPerRendering)) return std::nullopt;
  RenderedGlyph rendered = std::visit([&](const auto& glyph) { return RenderGlyph(glyph, window); }, source);
  if (charge && !charge(rendered.work)) return std::nullopt;
  return rendered;
}

bool IsEmptyGlyph(const GlyphBitmap& bitmap) {
  const auto is_paper = [](uint8_t byte) { return byte == GlyphBitmap::kPaper; };
  return bitmap.frame().empty() ||
         (bitmap.row_bytes() == 1 && bitmap.rows() == 2 && std::ranges::all_of(bitmap.bits(), is_paper));
}

int64_t FrameBytes(const Rect& frame) { return int64_t{CeilDiv(frame.width, 8)} * frame.height; }

bool IsLarge(const Rect& frame) { return FrameBytes(frame) > kLargeGlyphBytes; }

// Nothing when the work is refused.
std::optional<CachedGlyph> RenderWhole(const std::optional<GlyphSource>& source, WorkCharge charge) {
  if (!source) return CachedGlyph{};
  const Rect frame = FrameOf(*source);
  if (FrameBytes(frame) > limits::kCachedGlyphBytes) return CachedGlyph{CachedGlyph::Kind::kGiant, true, {}};

  auto rendered = RenderWindow(*source, frame, charge);
  if (!rendered) return std::nullopt;
  std::optional<GlyphBitmap>& bitmap = rendered->bitmap;
  if (!bitmap) return CachedGlyph{CachedGlyph::Kind::kMissing, IsLarge(frame), {}};
  const bool has_ink = !IsEmptyGlyph(*bitmap);
  return CachedGlyph{CachedGlyph::Kind::kHeld, has_ink, std::move(*bitmap)};
}

const CachedGlyph* FindCachedGlyph(FontInstance& instance, int variant, size_t index) {
  const auto& glyphs = instance.cache(variant).glyphs;
  return glyphs.empty() ? nullptr : glyphs[index].get();
}

const CachedGlyph* CacheGlyph(FontInstance& instance, int variant, size_t index, CachedGlyph glyph) {
  const size_t bytes = sizeof glyph + glyph.bitmap.bits().size();
  MakeRoomForGlyph(bytes);

  auto& glyphs = instance.cache(variant).glyphs;
  glyphs.resize(instance.file->header.code_count);
  glyphs[index] = std::make_unique<CachedGlyph>(std::move(glyph));
  instance.glyph_bytes += bytes;
  return glyphs[index].get();
}

// Takes a translated code. Null when it lies outside the font, or when the work is refused.
const CachedGlyph* LookUpGlyph(FontInstance& instance, uint16_t code, int variant, const Matrix* transform,
                               WorkCharge charge) {
  const auto index = instance.IndexOf(code);
  if (!index) return nullptr;
  if (const CachedGlyph* cached = transform ? nullptr : FindCachedGlyph(instance, variant, *index)) return cached;

  auto glyph = RenderWhole(FindGlyph(instance, code, variant, transform), charge);
  if (!glyph) return nullptr;
  return transform ? &(transformed_glyph = std::move(*glyph))
                   : CacheGlyph(instance, variant, *index, std::move(*glyph));
}

void Blit(const GlyphBitmap& bitmap, const GlyphTarget& target, Point pen, uint32_t colour) {
  const Rect& frame = bitmap.frame();
  const int64_t x = int64_t{pen.x} + frame.x;
  const int64_t y = int64_t{pen.y} + frame.y;
  if (frame.empty() || x >= target.band.width || y >= target.band.height) return;
  if (x + frame.width <= 0 || y + frame.height <= 0) return;
  target.blit(bitmap, static_cast<int32_t>(x), static_cast<int32_t>(y), colour);
}

// The part of a frame that a band shows, in whole bytes of the frame's rows.
Rect VisibleWindow(const Rect& frame, Size band, Point pen) {
  const Rect seen =
      IntersectRect(frame, {Saturate(-int64_t{pen.x}), Saturate(-int64_t{pen.y}), band.width, band.height});
  if (seen.empty()) return {};
  const int32_t excess = (seen.x - frame.x) % 8;
  return {seen.x - excess, seen.y, seen.width + excess, seen.height};
}

bool DrawGiantGlyph(const std::optional<GlyphSource>& source, const GlyphTarget& target, Point pen, uint32_t colour) {
  if (!source) return false;
  const Rect window = VisibleWindow(FrameOf(*source), target.band, pen);
  if (window.empty()) return true;
  const auto rendered = RenderWindow(*source, window, target.charge);
  if (!rendered || !rendered->bitmap) return false;
  Blit(*rendered->bitmap, target, pen, colour);
  return true;
}

}  // namespace

bool DrawGlyph(const FontRequest& request, uint16_t code, int variant, const GlyphTarget& target, Point pen,
               uint32_t colour, const Matrix* transform) {
  FontInstance* instance = RealizeFontInstance(request);
  if (!instance || (instance->face().variant_flags & kFaceSetsByVariantOnly)) return false;
  code = instance->Translate(code);
  const CachedGlyph* glyph = LookUpGlyph(*instance, code, variant, transform, target.charge);
  if (!glyph || glyph->kind == CachedGlyph::Kind::kMissing) return false;
  if (glyph->kind == CachedGlyph::Kind::kGiant) {
    return DrawGiantGlyph(FindGlyph(*instance, code, variant, transform), target, pen, colour);
  }
  Blit(glyph->bitmap, target, pen, colour);
  return true;
}

bool GlyphHasInk(const FontRequest& request, uint16_t code, int variant, WorkCharge charge) {
  FontInstance* instance = RealizeFontInstance(request);
  if (!instance) return false;
  code = instance->Translate(code);
  const auto index = instance->IndexOf(code);
  if (!index) return false;
  if (const CachedGlyph* cached = FindCachedGlyph(*instance, variant, *index)) return cached->has_ink;

  const auto source = FindGlyph(*instance, code, variant, nullptr);
  if (source && IsLarge(FrameOf(*source))) return true;
  auto glyph = RenderWhole(source, charge);
  return glyph && CacheGlyph(*instance, variant, *index, std::move(*glyph))->has_ink;
}

const GlyphBitmap* GetGlyphBitmap(const FontRequest& request, uint16_t code, int variant, const Matrix* transform) {
  FontInstance* instance = RealizeFontInstance(request);
  if (!instance) return nullptr;
  const CachedGlyph* glyph = LookUpGlyph(*instance, instance->Translate(code), variant, transform, nullptr);
  return glyph && glyph->kind == CachedGlyph::Kind::kHeld ? &glyph->bitmap : nullptr;
}

uint16_t TranslateCharCode(const FontRequest& request, uint16_t code) {
  const FontInstance* instance = RealizeFontInstance(request);
  return instance ? instance->Translate(code) : code;
}

}  // namespace kvx
