/*
 * Interns fill descriptions, so that equal fills share one number, and answers questions about a
 * brush's raster operation, pattern and gray. A description is first brought to a canonical form,
 * then looked up in a map whose values lead to slots in a list. When a pattern dies, the slots of
 * its brushes are cleared and their numbers reused, so a number holds only while its brush is
 * kept. One sticky flag records whether a brush noted for the page inverts what lies beneath.
 */
#include "render/patterns/brushes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "job/allowance.h"
#include "page/records.h"
#include "render/blit/rop.h"
#include "render/patterns/expansion.h"

namespace kvx {
namespace {

constexpr BrushId kFirstBrush = 2;
constexpr size_t kBytesPerBrush = 160;

// Parts of a ROP3 code. A field gives the result for a black and a white destination, and a half is the fields for a
// black and a white source under one pattern value.
constexpr uint32_t kFieldInverts = 0b01;
constexpr uint32_t kHalfCopiesSource = 0b1100;

constexpr uint32_t BlackPatternHalf(uint32_t code) { return code & 0x0F; }
constexpr uint32_t WhitePatternHalf(uint32_t code) { return code >> 4; }

constexpr bool HalfInverts(uint32_t half) { return (half & 3) == kFieldInverts || half >> 2 == kFieldInverts; }

// A plain copy gives false, since it shows just the source's own colours. 0b1010 keeps the
// destination under both sources and gives false too; 0b1000 keeps it under white but blackens it
// under black, so the two fields differ and the result is true.
constexpr bool HalfMixesSource(uint32_t half) {
  const bool depends_on_source = (half & 3) != half >> 2;
  return half != kHalfCopiesSource && (depends_on_source || HalfInverts(half));
}

// A paper fill has no black pattern pixels, so an inversion in the black half is ignored for it.
bool InvertsDestination(const FillSpec& spec) {
  const uint8_t code = EffectiveRop(spec.rop);
  return HalfInverts(WhitePatternHalf(code)) || (spec.kind != FillKind::kPaper && HalfInverts(BlackPatternHalf(code)));
}

struct Brush {
  FillSpec spec;
  std::shared_ptr<const Pattern> pattern;
};

struct Brushes {
  std::vector<Brush> list;  // from kFirstBrush on
  std::vector<BrushId> free_ids;
  std::map<FillSpec, BrushId> ids;
  BrushId current = kDefaultBrush;
  bool page_inverts = false;
};

Brushes brushes;

// Needs an ID that FindBrush accepts. The reference is lost when the list grows.
Brush& BrushAt(BrushId id) { return brushes.list[static_cast<size_t>(id - kFirstBrush)]; }

const Brush* FindBrush(BrushId id) {
  if (id < kFirstBrush || static_cast<size_t>(id - kFirstBrush) >= brushes.list.size()) return nullptr;
  return &BrushAt(id);
}

// With the fields that do not matter to its kind cleared, so that equal fills compare equal.
Brush MakeBrush(FillSpec spec) {
  if (spec.kind != FillKind::kPattern) return {{spec.kind, spec.rop}};
  std::shared_ptr<const Pattern> pattern = FindPattern(spec.pattern_type, spec.pattern_id);
  if (!pattern) return {{FillKind::kSolid, spec.rop}};
  // The serial tells a redefined pattern from the one that had its ID before, so a new fill does
  // not find the old brush.
  spec.pattern_serial = pattern->serial;
  return {spec, std::move(pattern)};
}

BrushId TakeBrushId() {
  if (brushes.free_ids.empty()) {
    brushes.list.emplace_back();
    return kFirstBrush + static_cast<BrushId>(brushes.list.size() - 1);
  }
  const BrushId id = brushes.free_ids.back();
  brushes.free_ids.pop_back();
  return id;
}

}  // namespace

BrushId FindOrCreateBrush(FillSpec spec) {
  Brush brush = MakeBrush(spec);
  if (const auto known = brushes.ids.find(brush.spec); known != brushes.ids.end()) return known->second;
  // Charged after the lookup and before an ID is taken: a known fill costs nothing, and a refusal
  // leaves the list and the map as they were.
  if (!ChargePageMemory(kBytesPerBrush)) return kDefaultBrush;
  const BrushId id = TakeBrushId();
  brushes.ids.emplace(brush.spec, id);
  BrushAt(id) = std::move(brush);
  SetBrushUsed(id);
  return id;
}

std::optional<FillSpec> GetBrushSpec(BrushId id) {
  // Covers 0, 1 and kNoBrush alike.
  if (id < kFirstBrush) return FillSpec();
  const Brush* const brush = FindBrush(id);
  if (!brush) return std::nullopt;
  return brush->spec;
}

const Pattern* GetBrushPattern(BrushId id) {
  const Brush* const brush = FindBrush(id);
  return brush ? brush->pattern.get() : nullptr;
}

void SetCurrentBrush(BrushId id) { brushes.current = id; }

BrushId CurrentBrush() { return brushes.current; }

bool SetBrushUsed(BrushId id) {
  const Brush* const brush = FindBrush(id);
  if (!brush) return true;
  brushes.page_inverts |= InvertsDestination(brush->spec);
  return RopChangesWhereSourceWhite(brush->spec.rop);
}

bool AnyUsedBrushInvertsColour() { return brushes.page_inverts; }

bool BrushRopMixesSource(BrushId id) {
  const FillSpec spec = GetBrushSpec(id).value_or(FillSpec());
  return (spec.kind != FillKind::kSolid && HalfMixesSource(WhitePatternHalf(EffectiveRop(spec.rop)))) ||
         (spec.kind != FillKind::kPaper && HalfMixesSource(BlackPatternHalf(RopWithSourceTransparency(spec.rop))));
}

std::optional<BrushGray> GetBrushGray(BrushId id) {
  const std::optional<FillSpec> spec = GetBrushSpec(id);
  if (!spec) return std::nullopt;
  BrushGray gray = {spec->kind == FillKind::kPaper ? 0 : 100, RopWhiteOnlyWhereDestinationWhite(spec->rop)};
  if (const Pattern* const pattern = GetBrushPattern(id))
    gray.percent = ComputePatternGray(*pattern, DeviceResolution());
  return gray;
}

void ClearUsedBrushes() { brushes.page_inverts = false; }

void DropBrushesOfDeadPatterns(std::initializer_list<BrushId> held) {
  std::erase_if(brushes.ids, [held](const auto& entry) {
    const BrushId id = entry.second;
    const Pattern* const pattern = GetBrushPattern(id);
    if (!pattern || pattern->live() || id == brushes.current || std::ranges::count(held, id) > 0) return false;
    brushes.free_ids.push_back(id);
    // Gives up the brush's share in the pattern, so `pattern` must not be read after this. A
    // spared brush keeps its map entry and is tested again at the next call.
    BrushAt(id) = {};
    return true;
  });
}

void ResetBrushes() { brushes = {}; }

}  // namespace kvx
