/*
 * Passes an object's brush and clip to the blitter, and remembers both so that a repeated choice
 * returns at once. One state serves the whole page: BeginPainting fills it, EndPainting empties
 * it, and selections belong between the two. Pattern tiles are expanded on first use and kept
 * until the end, since the blitter is given pointers into them.
 */
#include "render/bands/paint_state.h"

#include <map>
#include <optional>
#include <tuple>

#include "job/allowance.h"
#include "page/page_geometry.h"
#include "page/records.h"
#include "render/blit/blitter.h"
#include "render/patterns/expansion.h"

namespace kvx {
namespace {

// A pattern's serial, its rotation and its horizontal reference.
using ExpansionKey = std::tuple<uint32_t, int32_t, int32_t>;

struct PaintState {
  Rect printable;
  std::optional<BrushId> brush;
  std::optional<ClipId> clip;
  std::map<ExpansionKey, ExpandedPattern> expansions;
};

PaintState state;

// Null when the page has no room for it.
const ExpandedPattern* Expansion(const Pattern& pattern, const FillSpec& spec) {
  // The vertical reference is left out: it only moves the blitter's pattern origin, so brushes
  // that differ in nothing else share a tile.
  const ExpansionKey key = {pattern.serial, spec.rotation, spec.reference.x};
  if (const auto known = state.expansions.find(key); known != state.expansions.end()) return &known->second;
  const PatternPlacement placement = {DeviceResolution(), spec.rotation, spec.reference.x};
  const size_t bytes = ExpandedPatternBytes(pattern, placement);
  // Both charges come before the expansion. If either is refused, SelectBrush falls back to solid
  // or white and still records the brush, so it is not tried again until another brush has been
  // chosen.
  if (!ChargePageMemory(bytes) || !ChargeDrawing(bytes)) return nullptr;
  // Map entries stay where they are as others are added, so the blitter's pointer into a tile
  // holds.
  return &state.expansions.emplace(key, ExpandPattern(pattern, placement)).first->second;
}

// The corner is rounded toward zero and the size up.
Rect ClipPixels(const Rect& logical) {
  const Rect dots = RectFromPoints(PclLogicalToDevice({logical.x, logical.y}),
                                   PclLogicalToDevice({Saturate(logical.right()), Saturate(logical.bottom())}));
  const Resolution dpi = DeviceResolution();
  // With three internal dots to a pixel, an x of 10 becomes 3 and a width of 10 becomes 4.
  return {MulDiv(dots.x, dpi.x, kInternalResolution), MulDiv(dots.y, dpi.y, kInternalResolution),
          Saturate(CeilDiv(int64_t{dots.width} * dpi.x, kInternalResolution)),
          Saturate(CeilDiv(int64_t{dots.height} * dpi.y, kInternalResolution))};
}

}  // namespace

void BeginPainting(Size page) {
  const Resolution dpi = DeviceResolution();
  // The margin is a sixth of an inch on each side: at 600 dpi, 100 pixels, which takes 200 off the
  // width and the height. Brush and clip become unset, so the first choice of each reaches the
  // blitter.
  state = {.printable = {dpi.x / 6, dpi.y / 6, page.width - dpi.x / 3, page.height - dpi.y / 3}};
  SelectClip(kNoClip);
}

void EndPainting() {
  // The blitter lets go of its pattern before the tile behind it is freed.
  ResetBlitState();
  state = {};
}

void SelectBrush(BrushId id) {
  if (state.brush == id) return;
  const std::optional<FillSpec> spec = GetBrushSpec(id);
  if (!spec) return;
  SetBlitRop(spec->rop);
  const Pattern* const pattern = GetBrushPattern(id);
  if (const ExpandedPattern* const tile = pattern ? Expansion(*pattern, *spec) : nullptr) {
    SetBlitPatternOrigin(spec->reference.x, spec->reference.y);
    SetBlitPattern({tile->bits.data(), static_cast<int32_t>(tile->row_bytes), tile->rows});
  } else {
    SetBlitSolidMode(spec->kind != FillKind::kPaper);
  }
  state.brush = id;
}

void SelectClip(ClipId id) {
  if (state.clip == id) return;
  const std::optional<Rect> logical = GetClipRect(id);
  SetBlitClip(logical ? IntersectRect(ClipPixels(*logical), state.printable) : state.printable);
  state.clip = id;
}

}  // namespace kvx
