#include "render/patterns/brushes.h"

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

constexpr bool HalfMixesSource(uint32_t half) {
  const bool depends_on_source = (half & 3) != half >> 2;
  return half != kHalfCopiesSource && (depends_on_source || HalfInverts(half));
}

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
  std::map<FillSpec, BrushId> ids;
  BrushId current = kDefaultBrush;
  bool page_inverts = false;
};

Brushes brushes;

const Brush* FindBrush(BrushId id) {
  if (id < kFirstBrush || static_cast<size_t>(id - kFirstBrush) >= brushes.list.size()) return nullptr;
  return &brushes.list[static_cast<size_t>(id - kFirstBrush)];
}

// With the fields that do not matter to its kind cleared, so that equal fills compare equal.
Brush MakeBrush(FillSpec spec) {
  if (spec.kind != FillKind::kPattern) return {{spec.kind, spec.rop}};
  std::shared_ptr<const Pattern> pattern = FindPattern(spec.pattern_type, spec.pattern_id);
  if (!pattern) return {{FillKind::kSolid, spec.rop}};
  spec.pattern_serial = pattern->serial;
  return {spec, std::move(pattern)};
}

}  // namespace

BrushId FindOrCreateBrush(FillSpec spec) {
  Brush brush = MakeBrush(spec);
  if (const auto known = brushes.ids.find(brush.spec); known != brushes.ids.end()) return known->second;
  if (!ChargePageMemory(kBytesPerBrush)) return kDefaultBrush;
  const BrushId id = kFirstBrush + static_cast<BrushId>(brushes.list.size());
  brushes.list.push_back(std::move(brush));
  brushes.ids.emplace(brushes.list.back().spec, id);
  SetBrushUsed(id);
  return id;
}

std::optional<FillSpec> GetBrushSpec(BrushId id) {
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

void ResetBrushes() { brushes = {}; }

}  // namespace kvx
