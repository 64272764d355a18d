/*
 * Keeps the patterns in two views: a list in order of definition, and a map from type and ID to
 * the newest one. A definition is begun, filled by pixels or bytes, and ended; it enters both
 * views at the start. Deleting or replacing only sets flags, so the writers can still report a
 * deletion, and the purge later removes the dead from both views. Patterns are shared, so a brush
 * can hold one after the store has let it go.
 */
#include "render/patterns/patterns.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "job/allowance.h"
#include "render/patterns/brushes.h"
#include "runtime/byte_reader.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// A pattern's record, its two places in the store and the heap's headers.
constexpr size_t kBytesAroundPattern = 256;

using PatternKey = std::pair<PatternType, int32_t>;

struct Definition {
  std::shared_ptr<Pattern> pattern;
  int32_t column = 0;  // of the next pixel
};

// An entry of `newest` may be deleted but is never replaced; replaced patterns remain in `list`
// alone until the purge.
struct PatternStore {
  std::vector<std::shared_ptr<Pattern>> list;
  std::map<PatternKey, std::shared_ptr<Pattern>> newest;
  uint32_t next_serial = 0;
  Definition definition;
};

PatternStore store;

bool IsBuiltIn(const Pattern& pattern) { return pattern.type < PatternType::kUser; }

bool IsUsableSide(int32_t pixels) { return pixels > 0 && pixels <= limits::kPatternSide; }

// Whether there were any.
template <typename Predicate>
bool RemovePatterns(Predicate doomed) {
  std::erase_if(store.newest, [&](const auto& entry) { return doomed(*entry.second); });
  // The list decides the answer, since a replaced pattern is no longer in the map.
  return std::erase_if(store.list, [&](const auto& pattern) { return doomed(*pattern); }) > 0;
}

// Acts on the live patterns that an ID, kTemporaryPatterns or kAllPatterns names.
template <typename Action>
void ForEachNamed(PatternType type, int32_t id, Action action) {
  const bool many = id == kAllPatterns || id == kTemporaryPatterns;
  // Keys sort by type and then by ID, so the bounds enclose either every ID of the type or just
  // the one. The loop also stops early when the work allowance is refused.
  const auto end = store.newest.upper_bound({type, many ? INT32_MAX : id});
  for (auto entry = store.newest.lower_bound({type, many ? INT32_MIN : id}); entry != end && ChargeWork(1); ++entry) {
    Pattern& pattern = *entry->second;
    if (pattern.live() && !(id == kTemporaryPatterns && pattern.permanent)) action(pattern);
  }
}

bool IsPatternDpi(int32_t dpi) { return dpi == 300 || dpi == 600; }

}  // namespace

void InitPatterns() {
  store = {};
  ResetBrushes();
}

void ResetPatternsForJob() {
  store.definition = {};
  RemovePatterns([](const Pattern& pattern) { return !IsBuiltIn(pattern); });
  store.list.shrink_to_fit();
  // Serials rise along the list, so the last built-in pattern has the highest. Numbers used by the
  // previous job may return, which is why the brushes, whose specs contain serials, are reset too.
  store.next_serial = store.list.empty() ? 0 : store.list.back()->serial + 1;
  ResetBrushes();
}

void FreeAllPatterns() { InitPatterns(); }

size_t BeginPatternDefinition(PatternType type, int32_t id, Size size, Resolution resolution) {
  // Ends an open definition even if this one is refused, so that later pixels do not land in the
  // old pattern.
  store.definition = {};
  if (!IsUsableSide(size.width) || !IsUsableSide(size.height)) return 0;
  const auto pattern = std::make_shared<Pattern>(Pattern{type, id, store.next_serial++, resolution, size});
  if (!IsBuiltIn(*pattern) && !ChargePageMemory(kBytesAroundPattern + pattern->byte_count())) return 0;

  store.list.push_back(pattern);
  if (const auto older = std::exchange(store.newest[{type, id}], pattern)) {
    older->replaced = true;
    // The new definition makes pending news of the old one pointless, and cleared flags make the
    // writers skip it. It still counts as dead through `replaced`.
    older->deleted = older->is_new = older->permanence_changed = false;
  }
  store.definition.pattern = pattern;
  return pattern->byte_count();
}

void AddPatternPixel(bool ink) {
  Pattern* const pattern = store.definition.pattern.get();
  if (!pattern) return;
  int32_t& column = store.definition.column;
  if (column % 8 == 0) {
    // Once the rows are full the column stays put, so all further pixels end here as well.
    if (pattern->bits.size() == pattern->byte_count()) return;
    pattern->bits.push_back(0);
  }
  if (ink) pattern->bits.back() |= static_cast<uint8_t>(0x80 >> column % 8);
  // Wrapping to 0 makes the next pixel open a new byte. At width 12 a row takes two bytes, and the
  // low four bits of the second stay paper.
  column = (column + 1) % pattern->size.width;
}

void AddPatternBytes(Bytes bytes) {
  Pattern* const pattern = store.definition.pattern.get();
  if (!pattern) return;
  // The difference cannot wrap around, because neither way of filling goes beyond byte_count.
  const Bytes fitting = bytes.first(std::min(bytes.size(), pattern->byte_count() - pattern->bits.size()));
  pattern->bits.insert(pattern->bits.end(), fitting.begin(), fitting.end());
}

void EndPatternDefinition() { store.definition = {}; }

void DefinePclUserPattern(Bytes data, int32_t id) {
  ByteReader reader(data);
  const uint8_t format = reader.U8();
  reader.Skip(3);
  Size size;
  size.height = reader.U16BE();
  size.width = reader.U16BE();
  Resolution resolution = kPatternResolution;
  if (format == kPatternFormatWithResolution) {
    const Resolution given = {reader.U16BE(), reader.U16BE()};
    if (IsPatternDpi(given.x) && IsPatternDpi(given.y)) resolution = given;
  }
  // One check covers all the reads above. Data refused here or below leaves the existing pattern
  // of that ID in place.
  if (!reader.ok() || (format != 0 && format != kPatternFormatWithResolution)) return;

  // Bounds the claimed size by the data that came with it, so that a few bytes cannot demand a
  // huge pattern.
  const size_t described = limits::kPatternBytesWithoutData + reader.remaining() * limits::kPatternBytesPerDataByte;
  if (Pattern{.size = size}.byte_count() > described) return;
  BeginPatternDefinition(PatternType::kUser, id, size, resolution);
  AddPatternBytes(reader.TakeRest());
  EndPatternDefinition();
}

void MarkPatternsDeleted(PatternType type, int32_t id) {
  ForEachNamed(type, id, [](Pattern& pattern) { pattern.deleted = true; });
}

void SetPatternPermanence(PatternType type, int32_t id, bool permanent) {
  ForEachNamed(type, id, [&](Pattern& pattern) {
    // Setting the value it already has marks nothing, so no needless command is written.
    if (std::exchange(pattern.permanent, permanent) != permanent) pattern.permanence_changed = true;
  });
}

void PurgeDeletedPatterns(std::initializer_list<BrushId> held_brushes) {
  // The brushes still share ownership of the removed patterns, so their live() can be tested after
  // the store has dropped them.
  if (RemovePatterns([](const Pattern& pattern) { return !pattern.live(); })) DropBrushesOfDeadPatterns(held_brushes);
  ClearUsedBrushes();
}

std::shared_ptr<const Pattern> FindPattern(PatternType type, int32_t id) {
  const auto entry = store.newest.find({type, id});
  // A deleted pattern stays in the map until the purge, so being found is not enough.
  if (entry == store.newest.end() || !entry->second->live()) return nullptr;
  return entry->second;
}

std::optional<uint32_t> FindPatternSerial(PatternType type, int32_t id) {
  const auto pattern = FindPattern(type, id);
  if (!pattern) return std::nullopt;
  return pattern->serial;
}

std::span<const std::shared_ptr<Pattern>> PatternList() { return store.list; }

}  // namespace kvx
