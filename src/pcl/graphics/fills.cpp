/*
 * Turns the pattern, transparency and ROP commands into one brush and adds filled rectangles to
 * the page. The setters write to the environment's pattern state and then call PclRefreshBrush,
 * which builds a new brush only when that state differs from the one last applied. State and brush
 * are kept together in `applied`, which also supplies the ROP and transparency modes for
 * rectangles of another fill type. Rectangle sides are stored ahead of time, and the fill command
 * combines them with the cursor position.
 */
#include "pcl/graphics/fills.h"

#include <algorithm>
#include <array>

#include "pcl/cursor.h"
#include "pcl/page_end.h"
#include "pcl/text/text.h"
#include "render/objects/shapes.h"
#include "render/patterns/patterns.h"

namespace kvx {
namespace {

constexpr int32_t kMaxPatternId = 32767;
constexpr int32_t kShadingLevels = 16;

// The built-in pattern for each PCL cross-hatch number; the first is for any other number.
constexpr std::array<int32_t, 6> kCrossHatchPatterns = {6, 1, 2, 4, 5, 3};

// The values are the command's own numbers: 0, 1, 2, 4 and 5. A 3 matches no case in
// PclPatternControl and does nothing.
enum class PatternControl { kDeleteAll, kDeleteTemporary, kDelete, kMakeTemporary = 4, kMakePermanent };

// The pattern state together with the brush made from it, so that comparing states shows whether
// the brush is still right.
struct AppliedPattern {
  PclPatternState state;
  BrushId brush = kDefaultBrush;
};

AppliedPattern applied;

// The rotation is the print direction at the moment of the call, so a brush keeps that direction
// until it is made anew.
FillSpec PatternFill(PatternType type, int32_t id) {
  return {.kind = FillKind::kPattern, .pattern_type = type, .pattern_id = id, .rotation = PclGetTotalDirection()};
}

// Maps a percentage to 16 levels, rounding up a little early: 9 gives 199 / 100 = level 1, 10
// gives 215 / 100 = level 2. Only 0 is paper, since 1 and 2 come out as level 0 and are raised to
// 1. From 97 on, 1607 / 100 reaches 16 and the fill is solid.
FillSpec ShadingFill(int32_t percent) {
  const int32_t level = (percent * kShadingLevels + 55) / 100;
  if (percent == 0) return {.kind = FillKind::kPaper};
  if (level >= kShadingLevels) return {.kind = FillKind::kSolid};
  FillSpec spec = PatternFill(PatternType::kShading, std::max(level, 1));
  spec.shading_percent = percent;
  return spec;
}

FillSpec FillOfType(FillType type, int32_t id) {
  switch (type) {
    case FillType::kWhite: return {.kind = FillKind::kPaper};
    case FillType::kShading: return ShadingFill(id);
    case FillType::kCrossHatch:
      // Number 3 selects pattern 4, while 6 and above fall back to entry 0, pattern 6.
      return PatternFill(PatternType::kCrossHatch, kCrossHatchPatterns[id < std::ssize(kCrossHatchPatterns) ? id : 0]);
    case FillType::kUserPattern: return PatternFill(PatternType::kUser, id);
    default: return {.kind = FillKind::kSolid};
  }
}

FillSpec PclMakeFillSpec(const PclPatternState& state) {
  FillSpec spec = FillOfType(state.type, state.id);
  // The two opacity flags share one integer with the ROP code, which PclSetRop keeps from going
  // above kRopCodeMask.
  spec.rop = state.rop | (state.source_opaque ? kRopSourceOpaque : 0) | (state.pattern_opaque ? kRopPatternOpaque : 0);
  return spec;
}

// Replaces only the type in a copy of the applied state. The pattern id, ROP and transparency
// modes still count, and the brush for text stays as it was.
BrushId RectangleBrush(FillType type) {
  if (type == FillType::kCurrentPattern) return applied.brush;
  PclPatternState state = applied.state;
  state.type = type;
  // A white rectangle erases, whatever the transparency modes.
  if (type == FillType::kWhite) state.source_opaque = state.pattern_opaque = true;
  return FindOrCreateBrush(PclMakeFillSpec(state));
}

// Stores one field of the pattern state and brings the brush up to date. A value above the maximum
// is ignored and leaves the earlier setting in force.
template <typename Field>
void SetPatternField(Field PclPatternState::*field, int32_t value, int32_t max_value) {
  if (value > max_value) return;
  Environment().fill.pattern.*field = static_cast<Field>(value);
  PclRefreshBrush();
}

// Keeps the measure and the whole-number part of the value beside the converted length. The unit
// is read now, so a later change of the PCL unit does not alter the stored length.
void SetRectangleSide(RectangleSide& side, Measure measure, const EscapeValue& value, int32_t length_if_negative) {
  const int32_t unit = measure == Measure::kDecipoints ? kPclUnitsPerDecipoint : Environment().spacing.PclUnit();
  const int32_t length = EscapeValueScaled(unit, value);
  side = {length < 0 ? length_if_negative : length, measure, value.integer};
}

}  // namespace

void PclSetPatternId(int32_t id) { SetPatternField(&PclPatternState::id, id, kMaxPatternId); }

void PclSelectPattern(int32_t type) {
  SetPatternField(&PclPatternState::type, type, static_cast<int32_t>(FillType::kUserPattern));
}

void PclSetSourceTransparency(int32_t opaque) { SetPatternField(&PclPatternState::source_opaque, opaque, 1); }

void PclSetPatternTransparency(int32_t opaque) { SetPatternField(&PclPatternState::pattern_opaque, opaque, 1); }

void PclSetRop(int32_t rop) { SetPatternField(&PclPatternState::rop, rop, kRopCodeMask); }

void PclSetPatternReferencePoint(int32_t mode) {
  if (mode > 1) return;
  Environment().fill.reference_mode = mode;
  // The cursor position is recorded for mode 0 as well as mode 1.
  Environment().fill.reference_point = GetCursor().position;
}

// Single-pattern operations act on the id set last. Deletion only marks the patterns here; the
// purge comes after the page has been output.
void PclPatternControl(int32_t operation) {
  const int32_t id = Environment().fill.pattern.id;
  switch (static_cast<PatternControl>(operation)) {
    case PatternControl::kDeleteAll: MarkPatternsDeleted(PatternType::kUser, kAllPatterns); break;
    case PatternControl::kDeleteTemporary: MarkPatternsDeleted(PatternType::kUser, kTemporaryPatterns); break;
    case PatternControl::kDelete: MarkPatternsDeleted(PatternType::kUser, id); break;
    case PatternControl::kMakeTemporary: SetPatternPermanence(PatternType::kUser, id, false); break;
    case PatternControl::kMakePermanent: SetPatternPermanence(PatternType::kUser, id, true); break;
  }
}

void PclSetRectWidth(Measure measure, const EscapeValue& value) {
  SetRectangleSide(Environment().fill.rectangle_width, measure, value, 0);
}

// A negative height keeps the previous length, whereas a negative width becomes 0.
void PclSetRectHeight(Measure measure, const EscapeValue& value) {
  RectangleSide& height = Environment().fill.rectangle_height;
  SetRectangleSide(height, measure, value, height.length);
}

void PclFillRectangle(int32_t type) {
  const auto fill = static_cast<FillType>(type);
  if (fill > FillType::kCurrentPattern) return;
  // Text that came before the rectangle lies under it.
  PclFlushTextRun();
  // A white rectangle by itself does not mark the page.
  if (fill != FillType::kWhite) PclMarkPage();

  const Point at = GetCursor().position;
  const FillSettings& settings = Environment().fill;
  // The sides are cut at the page limits: a width of 500 at x = 7000 with a right limit of 7200
  // becomes 200. The cursor stays where it is.
  const int32_t width = std::min(settings.rectangle_width.length, GetPageGeometry().right_limit - at.x);
  const int32_t height = std::min(settings.rectangle_height.length, GetPageGeometry().length_limit - at.y);
  AddRectObject({.anchor = PclGetCursorDevice(),
                 .size = {ToInternalDots(width), ToInternalDots(height)},
                 .total_direction = PclGetTotalDirection(),
                 .brush = RectangleBrush(fill)});
}

BrushId PclBrush() { return applied.brush; }

void PclUpdateBrush() {
  const PclPatternState& state = Environment().fill.pattern;
  applied = {state, FindOrCreateBrush(PclMakeFillSpec(state))};
  SetCurrentBrush(applied.brush);
}

void PclRefreshBrush() {
  if (Environment().fill.pattern == applied.state) return;
  // The run so far belongs to the old brush, so it has to end before another brush becomes
  // current.
  PclEndTextRun();
  PclUpdateBrush();
}

}  // namespace kvx
