/*
 * Reads a glyph's header, program and rules, works out the frame its ink can occupy, and renders
 * the frame or a window on it. ChoosePen decides how the set is emboldened, and both the frame and
 * the scan conversion follow its answer, so the room reserved matches the ink drawn. ReadGlyph has
 * to come first, as RenderGlyph takes the frame and the bytes from its result.
 */
#include "fontengine/outline/outline_glyph.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "fontengine/font_errors.h"
#include "fontengine/outline/hint_rules.h"
#include "fontengine/outline/outline_program.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// Pixels from the pen that a frame's left and bottom sides never leave behind.
constexpr int32_t kOriginReach = 127;

constexpr uint64_t kWorkPerScanStep = 3;
constexpr uint64_t kBitmapBytesPerWork = 256;

bool IsHinted(const OutlineSetInstance& set, const QX1GlyphHeader& header) {
  return (set.flags & kSetHasHintRules) && header.rules_length != 0;
}

std::optional<Rect> GlyphFrame(const OutlineSetInstance& set, const QX1GlyphHeader& header) {
  const MetricBox ink = TransformBox(set.matrix, header.box);
  if (ink == MetricBox{}) return Rect{0, 0, 1, 2};
  // Tested before the pen and margins are added, so the limit applies to the bare outline.
  if (std::max({-ink.left, -ink.bottom, ink.right, ink.top}) > limits::kGlyphReach) {
    return ReportFontError(FontError::kPointOutOfRange);
  }
  const MetricBox box = WidenByPen(ink, ChoosePen(set));
  const int32_t margin = IsHinted(set, header) ? kHintedFrameMargin : 1;
  // The box grows upwards and the frame downwards, hence the negated top and bottom. A box
  // starting at 200 still gets a left side of 127.
  return RectFromPoints({std::min(box.left - margin, kOriginReach), -box.top - margin},
                        {box.right + margin, std::max(-box.bottom + margin, -kOriginReach)});
}

}  // namespace

PenChoice ChoosePen(const OutlineSetInstance& set) {
  const Pen pen = GetPen(set.smear_code, IsSideways(set.device.orientation));
  const bool fill_suffices = (set.flags & kSetBoldMayVanish) && !set.hollow;
  // An upright glyph needs no pen here: bar codes widen its spans to the right, and round codes
  // leave it plain.
  if (fill_suffices && set.device.orientation == 0) {
    const int32_t smear = set.smear_code >= kFirstBarPen ? pen.size.width : 0;
    return {std::nullopt, smear, {0, 0, smear, 0}};
  }
  // A round pen of 3 dots has its origin at 1, 1, which gives -1, -1, 2, 2.
  const MetricBox growth = {-pen.origin.x, -pen.origin.y, pen.size.width - pen.origin.x,
                            pen.size.height - pen.origin.y};
  return {fill_suffices && set.smear_code == 0 ? std::nullopt : std::optional(pen), 0, growth};
}

MetricBox TransformBox(const Matrix& matrix, const QX1Box& box) {
  // Far enough from the limits of 32 bits for what callers add.
  constexpr int64_t kFar = 1 << 30;
  const auto pixel = [&](Fixed value) { return static_cast<int32_t>(std::clamp(RoundFixed(value), -kFar, kFar)); };
  const FixedPoint corners[] = {TransformVector(matrix, box.x0, box.y0), TransformVector(matrix, box.x1, box.y0),
                                TransformVector(matrix, box.x0, box.y1), TransformVector(matrix, box.x1, box.y1)};
  // Under rotation or slant a different corner can be outermost on each side, so all four are
  // needed. The greatest device y becomes the bottom.
  const auto [min, max] = Hull(corners);
  return {pixel(min.x), -pixel(max.y), pixel(max.x), -pixel(min.y)};
}

MetricBox WidenByPen(const MetricBox& box, const PenChoice& choice) {
  const MetricBox& growth = choice.growth;
  return {box.left + growth.left, box.bottom + growth.bottom, box.right + growth.right, box.top + growth.top};
}

std::optional<OutlineGlyph> ReadGlyph(const OutlineSetInstance& set, uint16_t code) {
  auto reader = set.FindGlyph(code);
  if (!reader) return std::nullopt;
  const auto header = reader->Read<QX1GlyphHeader>();
  const Bytes program = reader->Take(header.program_length);
  // The program must be complete, but the rules are taken only after this test, so a shortage of
  // them does not reject the glyph.
  if (!reader->ok()) return ReportFontError(FontError::kReadingFontFile);

  const auto frame = GlyphFrame(set, header);
  if (!frame) return std::nullopt;
  return OutlineGlyph{*frame, set, header, program, reader->TakeUpTo(header.rules_length)};
}

RenderedGlyph RenderGlyph(const OutlineGlyph& glyph, const Rect& window) {
  const OutlineSetInstance& set = glyph.set;
  const auto fit = IsHinted(set, glyph.header) ? LoadGlyphRules(glyph.rules, set, glyph.header.box) : std::nullopt;
  const auto map = [&](QX1Point point) {
    return fit ? MapHintedPoint(*fit, set, point) : TransformVector(set.matrix, point.x, point.y);
  };
  // The limit comes from the whole frame, not the window, so a glyph is accepted or refused alike
  // whichever part is rendered.
  const OutlinePlacement placement = {map, {(glyph.frame.x - 1) * kFixedOne, (glyph.frame.y - 1) * kFixedOne}};

  GlyphBitmap bitmap(window);
  const PenChoice choice = ChoosePen(set);
  // Fitted points keep their fractions, since the fit has already put the edges on pixels; without
  // a fit, the ends of lines and curves are rounded instead.
  ScanConverter scan(bitmap, {.pen = choice.pen, .span_smear = choice.span_smear, .snap_to_pixels = !fit});
  const auto fill_rule = set.hollow ? std::nullopt : std::optional(glyph.header.fill_rule);
  const bool sound = RunOutlineProgram(glyph.program, fill_rule, placement, scan);
  // Counted for a failed glyph too: 1000 steps and 5120 bytes of bitmap make 3000 + 20 = 3020.
  const uint64_t work = scan.steps() * kWorkPerScanStep + bitmap.bits().size() / kBitmapBytesPerWork;
  return {sound ? std::optional(std::move(bitmap)) : std::nullopt, work};
}

}  // namespace kvx
