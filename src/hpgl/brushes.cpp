/*
 * Keeps the attributes that say how lines, areas and characters are painted, and makes brushes
 * from them when drawing needs them. The instruction handlers store their parameters in one shared
 * `attributes` and mark it changed. HpglUpdateBrushes then works in a fixed order: the pen, the
 * fill, and last the character brush, which may be a copy of either. While nothing is marked, it
 * hands back the brushes of the last round.
 */
#include "hpgl/brushes.h"

#include <algorithm>
#include <utility>

#include "hpgl/pcl_services.h"
#include "hpgl/pens.h"
#include "hpgl/raster_fill.h"
#include "hpgl/scaling.h"
#include "hpgl/shading.h"
#include "page/units.h"
#include "render/blit/rop.h"
#include "render/colour/colour.h"
#include "render/colour/page_colours.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr int32_t kMergingRop = 168;
constexpr size_t kFillTypeParameters = 3;

// Numbered as by CF and SV.
enum CharacterFill : int32_t { kWithPen, kEdgeOnly, kWithFill, kWithFillAndEdge };
enum Screen : int32_t { kNoScreen = 0, kShadedScreen = 1, kSolidScreen = 2, kGreyScreen = 9 };

struct Attributes {
  HpglFillType fill;
  uint32_t merge_rop = kDefaultRop;
  bool opaque = false;
  bool screened = false;
  int32_t screen_percent = kFullShade;
  CharacterFill character_fill = kWithPen;
  std::optional<int32_t> edge_pen;

  bool changed = true;
  bool applied_opaque = false;  // `opaque` when the brushes were last made
  // HpglUpdateBrushes returns a reference to this, so a later update or reset changes what a
  // caller still holds.
  HpglBrushes brushes;
};

Attributes attributes;

// On a page in colour the foreground carries a pen's tone. Pen 0 never becomes the foreground.
int32_t ShadeOfPen(int32_t number) { return number != 0 && PageUsesColour() ? kFullShade : HpglPenAt(number).shade; }

BrushId BrushOf(FillSpec spec) {
  // The opacity is the one last applied, not `opaque`, so what TR sets has no effect here until
  // HpglUpdateBrushes takes it over.
  spec.rop = attributes.merge_rop | (attributes.applied_opaque ? kRopPatternOpaque | kRopSourceOpaque : 0);
  if (spec.kind == FillKind::kPattern) spec.rotation = HpglTotalRotation();
  return FindOrCreateBrush(spec);
}

BrushId HpglPenBrush(int32_t number) {
  return BrushOf(HpglShadeToFill(ShadeOfPen(number), attributes.screened ? attributes.screen_percent : kFullShade));
}

int32_t HpglPenWidthPage(int32_t number) {
  const double logical = HpglCurrentPlotArea().ToLogicalLength(HpglPenAt(number).width);
  // Capped before the conversion to dots and at least 1 dot after it, so that the thinnest pen
  // still has a width.
  return std::max(ToInternalDots(std::min(Saturate(logical), limits::kHpglPenWidth)), 1);
}

void UpdatePenBrush(int32_t number) {
  if (number != 0) {
    SetForegroundColour(number);
    CurrentColourKey();  // which may make this a page in colour
  }
  // Must follow the colour calls above: ShadeOfPen asks whether the page is in colour, and they
  // may just have made it so.
  attributes.brushes.pen = HpglPenBrush(number);
  attributes.brushes.pen_width = HpglPenWidthPage(number);
}

// Reads the finished pen and fill brushes, so it must run after both. Edges without a pen of their
// own fall back to the selected pen's brush.
BrushId CharacterBrush() {
  if (attributes.character_fill >= kWithFill) return attributes.brushes.fill;
  if (attributes.character_fill == kEdgeOnly && attributes.edge_pen) return HpglPenBrush(*attributes.edge_pen);
  return attributes.brushes.pen;
}

void SetScreen(bool screened, int32_t percent) {
  attributes.screened = screened;
  attributes.screen_percent = percent;
  HpglMarkAttributesChanged();
}

}  // namespace

void HpglResetAttributes() { attributes = {}; }

// The new value is built before it is assigned, so the old merge operation carries over while the
// rest, brushes included, returns to its defaults.
void HpglSetDefaultAttributes() { attributes = {.merge_rop = attributes.merge_rop}; }

void HpglMarkAttributesChanged() { attributes.changed = true; }

const HpglBrushes& HpglUpdateBrushes() {
  HpglBrushes& brushes = attributes.brushes;
  if (!attributes.changed) return brushes;

  // The pen's brush comes first, so TR reaches it one update later than the others.
  UpdatePenBrush(HpglSelectedPen());
  brushes.raster_fill_colour.reset();
  const auto fill = HpglFillOfType(attributes.fill, ShadeOfPen(HpglSelectedPen()));
  // Without a fill, the old fill and character brushes stay in use and `changed` stays set, so the
  // next call tries again.
  if (!fill) return brushes;

  attributes.applied_opaque = attributes.opaque;
  brushes.fill = BrushOf(*fill);
  if (fill->pattern_type == PatternType::kRasterFill)
    brushes.raster_fill_colour = HpglRasterFillColour(fill->pattern_id);
  brushes.character = CharacterBrush();
  brushes.outline_characters = attributes.character_fill == kEdgeOnly;
  HpglMakeFillBrushCurrent();
  attributes.changed = false;
  return brushes;
}

BrushId HpglFillBrush() { return attributes.brushes.fill; }

void HpglMakeFillBrushCurrent() { SetCurrentBrush(HpglFillBrush()); }

const HpglFillType& HpglCurrentFillType() { return attributes.fill; }

void HpglRestoreFillType(const HpglFillType& fill) {
  attributes.fill = fill;
  HpglMarkAttributesChanged();
}

void HpglSetFillType(const HpglParameters& parameters) {
  HpglRestoreFillType({parameters.Int(0, kSolidFill), Saturate(std::min(parameters.size(), kFillTypeParameters)),
                       parameters.Int(1), parameters.Int(2)});
}

void HpglSetMergeControl(const HpglParameters& parameters) {
  // A second parameter wins over the first: 1 alone gives 168, but 1,90 gives 90. With 1,300
  // nothing changes, as an operation must fit in 0 to 255.
  const int32_t rop = parameters.Int(1, parameters.Int(0) == 1 ? kMergingRop : int32_t{kDefaultRop});
  if (!std::in_range<uint8_t>(rop)) return;
  HpglPcl().set_rop(rop);
  attributes.merge_rop = static_cast<uint32_t>(rop);
  HpglMarkAttributesChanged();
}

void HpglSetTransparency(const HpglParameters& parameters) {
  const int32_t mode = parameters.Int(0, 1);
  const bool opaque = mode == 0;
  if ((mode != 0 && mode != 1) || opaque == attributes.opaque) return;
  attributes.opaque = opaque;
  HpglMarkAttributesChanged();
}

void HpglSetScreenedVectors(const HpglParameters& parameters) {
  const int32_t screen = parameters.Int(0);
  const int32_t percent = attributes.screen_percent;
  // Switching the screen off keeps the percentage: after 1,-5, which is clamped to 0, a 0 and then
  // a 1 alone screen at 0 again.
  if (screen == kNoScreen || screen == kSolidScreen) SetScreen(false, percent);
  if (screen != kShadedScreen && screen != kGreyScreen) return;
  const int32_t given = screen == kGreyScreen ? ShadeOfIntensity(parameters.Int(1)) : parameters.Int(1);
  SetScreen(true, parameters.size() < 2 ? percent : std::clamp(given, 0, kFullShade));
}

void HpglSetCharacterFill(const HpglParameters& parameters) {
  const int32_t mode = parameters.Int(0);
  const int32_t pen = parameters.Int(1, -1);
  attributes.character_fill = mode >= kWithPen && mode <= kWithFillAndEdge ? CharacterFill{mode} : kWithPen;
  attributes.edge_pen = HpglIsPenNumber(pen) ? std::optional(pen) : std::nullopt;
  HpglMarkAttributesChanged();
}

}  // namespace kvx
