// The patterns that fills are made of: built-in shadings and hatches, and those that a job defines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

#include "runtime/bytes.h"
#include "runtime/geometry.h"

namespace kvx {

enum class PatternType : uint8_t { kShading = 0, kCrossHatch = 2, kUser = 4, kRasterFill = 5 };

// In place of a pattern ID, for deletion and permanence.
inline constexpr int32_t kTemporaryPatterns = -1;
inline constexpr int32_t kAllPatterns = -2;

inline constexpr Resolution kPatternResolution = {300, 300};
// The format byte of a PCL pattern header that goes on with a resolution; the plain header has 0.
inline constexpr uint8_t kPatternFormatWithResolution = 20;

// One definition. It never changes once it is complete: defining the ID again makes another.
struct Pattern {
  PatternType type = PatternType::kShading;
  int32_t id = 0;
  uint32_t serial = 0;  // no two definitions of a job share one
  Resolution resolution = kPatternResolution;
  Size size;
  // Rows of whole bytes, 1 = ink, the leftmost pixel in the high bit. They end where the data did; the rest is paper.
  ByteVector bits;

  bool permanent = false;
  bool deleted = false;
  bool replaced = false;
  // Since the pattern was last written back as job text.
  bool is_new = true;
  bool permanence_changed = false;

  bool live() const { return !deleted && !replaced; }
  size_t row_bytes() const { return (static_cast<size_t>(size.width) + 7) / 8; }
  size_t byte_count() const { return row_bytes() * static_cast<size_t>(size.height); }

  bool InkAt(int32_t x, int32_t y) const {
    const size_t at = static_cast<size_t>(y) * row_bytes() + static_cast<size_t>(x) / 8;
    return at < bits.size() && (bits[at] & (0x80 >> x % 8)) != 0;
  }
};

// Library start: no patterns and no brushes, then the built-in patterns.
void InitPatterns();
void BuildBuiltinPatterns();
// Job start: forgets every brush and all but the built-in patterns.
void ResetPatternsForJob();
void FreeAllPatterns();

// Replaces the pattern of that type and ID, and returns the size of its rows in bytes. A size that is empty or beyond
// all reason defines nothing and gives 0.
size_t BeginPatternDefinition(PatternType type, int32_t id, Size size, Resolution resolution = kPatternResolution);
// Both fill the rows in order, and ignore what does not fit.
void AddPatternPixel(bool ink);
void AddPatternBytes(Bytes bytes);
void EndPatternDefinition();

// The data of ESC * c # W.
void DefinePclUserPattern(Bytes data, int32_t id);

// Brushes that were made with a deleted pattern keep it.
void MarkPatternsDeleted(PatternType type, int32_t id);
void SetPatternPermanence(PatternType type, int32_t id, bool permanent);
// At the end of every page; also begins the next page's record of used brushes. Of the brushes whose pattern is gone,
// only the current one and `held_brushes` can still be drawn with.
void PurgeDeletedPatterns(std::initializer_list<int32_t> held_brushes = {});

// The live pattern of that type and ID.
std::shared_ptr<const Pattern> FindPattern(PatternType type, int32_t id);
std::optional<uint32_t> FindPatternSerial(PatternType type, int32_t id);

// In order of definition, with those that await the purge.
std::span<const std::shared_ptr<Pattern>> PatternList();

}  // namespace kvx
