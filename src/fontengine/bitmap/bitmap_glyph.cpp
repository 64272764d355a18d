#include "fontengine/bitmap/bitmap_glyph.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "fontengine/font_errors.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// The pen's own row is the last one above the baseline, so a turned frame moves down by this to reach the device.
constexpr int32_t kPenRow = 1;

bool IsStyled(const BitmapSetInstance& set) { return set.slant != 0 || set.bold_smear != Size{}; }

bool IsAsStored(const BitmapSetInstance& set) {
  return set.device.orientation == 0 && set.device.device == set.resolution;
}

Rect StyledFrame(const BitmapSetInstance& set, const QX1Box& box, Size size) {
  const auto lean = [&](int32_t rows) { return Saturate(RoundFixed(Fixed{set.slant} * rows)); };
  return {box.x0 - lean(box.y1 + set.bold_smear.height), box.y0, size.width + lean(size.height) + set.bold_smear.width,
          size.height + set.bold_smear.height};
}

// Rounds half away from zero, so that a whole ratio is exact on both sides of the pen.
int64_t Scale(int64_t dots, int32_t device_dpi, int32_t set_dpi) {
  const int64_t pixels = (std::abs(dots) * device_dpi + set_dpi / 2) / set_dpi;
  return dots < 0 ? -pixels : pixels;
}

// It holds the glyph with what styling adds, so that a slanted or bold glyph keeps all its ink at any resolution,
// and hangs from the corner that will be the bottom left one.
std::optional<Rect> ScaledFrame(const BitmapSetInstance& set, const Rect& styled, Size size) {
  const int32_t turns = set.device.orientation;
  const Resolution device = set.device.device;
  const auto x = [&](int64_t dots) { return Scale(dots, IsSideways(turns) ? device.y : device.x, set.resolution.x); };
  const auto y = [&](int64_t dots) { return Scale(dots, IsSideways(turns) ? device.x : device.y, set.resolution.y); };

  const int64_t width = std::max<int64_t>(x(size.width), size.width > 0 ? 1 : 0);
  const int64_t height = std::max<int64_t>(y(size.height), size.height > 0 ? 1 : 0);
  const int64_t left = turns == 1 || turns == 2 ? x(styled.x + size.width) - width : x(styled.x);
  const int64_t top = turns == 2 || turns == 3 ? y(styled.y) : y(styled.bottom()) - height;
  if (std::max({-left, -top, left + width, top + height}) > limits::kGlyphReach) {
    return ReportFontError(FontError::kPointOutOfRange);
  }
  return Rect{Saturate(left), Saturate(top), Saturate(width), Saturate(height)};
}

Rect MovedDown(const Rect& rect, int32_t rows) { return {rect.x, rect.y + rows, rect.width, rect.height}; }

GlyphBitmap ReadBitmapGlyph(const BitmapGlyph& glyph) {
  GlyphBitmap bitmap = CopyBitmap(glyph.stored, glyph.styled_frame);
  if (glyph.set.slant != 0) SlantBitmap(bitmap, glyph.set.slant);
  EmboldenBitmap(bitmap, glyph.set.bold_smear);
  return bitmap;
}

// The window is a part of the scaled frame.
GlyphBitmap RenderBitmapGlyphUpright(const BitmapGlyph& glyph, const Rect& window) {
  if (IsAsStored(glyph.set) && window == glyph.scaled_frame) return ReadBitmapGlyph(glyph);
  if (!IsStyled(glyph.set)) return ScaleBitmap(glyph.stored, glyph.scaled_frame, window);

  const GlyphBitmap styled = ReadBitmapGlyph(glyph);
  const Size size = {glyph.styled_frame.width, styled.rows()};
  return ScaleBitmap({styled.bits(), static_cast<size_t>(styled.row_bytes()), size}, glyph.scaled_frame, window);
}

// A window that is scaled down reads more of the stored rows than it has itself.
uint64_t RenderingWork(const BitmapGlyph& glyph, const Rect& window) {
  constexpr uint64_t kPixelsPerUnit = 64;
  const auto area = [](const Rect& rect) { return static_cast<uint64_t>(int64_t{rect.width} * rect.height); };
  const uint64_t reduction = area(glyph.styled_frame) / std::max<uint64_t>(area(glyph.frame), 1);
  return area(window) * std::max<uint64_t>(reduction, 1) / kPixelsPerUnit;
}

}  // namespace

std::optional<BitmapGlyph> ReadGlyph(const BitmapSetInstance& set, uint16_t code) {
  auto reader = set.FindGlyph(code);
  if (!reader) return std::nullopt;
  const auto box = reader->Read<QX1BitmapGlyphHeader>();
  if (!reader->ok()) return ReportFontError(FontError::kReadingFontFile);

  const Size size = {box.x1 - box.x0, box.y1 - box.y0};
  if (size.width < 0 || size.height < 0) return ReportFontError(FontError::kReadingBitmapData);
  const auto row_bytes = static_cast<size_t>(CeilDiv(size.width, 8));
  const Bytes rows = reader->Take(uint64_t{row_bytes} * static_cast<uint64_t>(size.height));
  if (!reader->ok()) return ReportFontError(FontError::kReadingBitmapData);

  const Rect styled = StyledFrame(set, box, size);
  if (IsStyled(set) && int64_t{styled.width} * styled.height / 8 > limits::kStyledGlyphBytes) {
    return ReportFontError(FontError::kGlyphTooComplex);
  }
  const auto scaled = IsAsStored(set) ? styled : ScaledFrame(set, styled, {styled.width, styled.height});
  if (!scaled) return std::nullopt;
  const Rect frame = MovedDown(TurnFrame(*scaled, set.device.orientation), kPenRow);
  return BitmapGlyph{frame, set, {rows, row_bytes, size}, styled, *scaled};
}

RenderedGlyph RenderGlyph(const BitmapGlyph& glyph, const Rect& window) {
  const int32_t turns = glyph.set.device.orientation;
  const Rect upright_window = TurnFrame(MovedDown(window, -kPenRow), ReverseTurns(turns));
  GlyphBitmap bitmap = TurnBitmap(RenderBitmapGlyphUpright(glyph, upright_window), upright_window.width, turns);
  bitmap.MoveTo({bitmap.frame().x, bitmap.frame().y + kPenRow});
  return {std::move(bitmap), RenderingWork(glyph, window)};
}

}  // namespace kvx
