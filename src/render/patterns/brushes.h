// Fill descriptions, interned so that an object carries only a number. A brush lasts for the job or, once its
// pattern is deleted or replaced, for as long as it is in use.
#pragma once

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "render/patterns/patterns.h"
#include "runtime/geometry.h"

namespace kvx {

using BrushId = int32_t;
inline constexpr BrushId kNoBrush = -1;
// Solid, through the default raster operation. ID 1 stands for it too.
inline constexpr BrushId kDefaultBrush = 0;

enum class FillKind : uint8_t { kPaper = 1, kSolid, kPattern };

struct FillSpec {
  FillKind kind = FillKind::kSolid;
  // The ROP3 code in the low byte, with the blitter's two opacity bits above it.
  uint32_t rop = 0xA8;

  // The rest matters to pattern fills only.
  PatternType pattern_type = PatternType::kShading;
  int32_t pattern_id = 0;
  int32_t shading_percent = 0;
  Point reference;  // device pixels
  int32_t rotation = 0;
  uint32_t pattern_serial = 0;  // filled in by FindOrCreateBrush

  friend auto operator<=>(const FillSpec&, const FillSpec&) = default;
};

// A fill with a pattern that does not exist becomes a solid one.
BrushId FindOrCreateBrush(FillSpec spec);
std::optional<FillSpec> GetBrushSpec(BrushId id);
// Null unless the brush is a pattern fill.
const Pattern* GetBrushPattern(BrushId id);

// The brush of text and raster images.
void SetCurrentBrush(BrushId id);
BrushId CurrentBrush();

// Notes that the page uses the brush. Returns whether its ROP changes the destination where the source is white.
bool SetBrushUsed(BrushId id);
bool AnyUsedBrushInvertsColour();
// Whether an image drawn with the brush can leave colours that neither it nor the page had.
bool BrushRopMixesSource(BrushId id);

struct BrushGray {
  int32_t percent = 0;
  bool never_lightens = false;  // its ROP gives white only where the destination is white
};

std::optional<BrushGray> GetBrushGray(BrushId id);

// For the pattern store, at the end of a page and at the start of a job.
void ClearUsedBrushes();
// Spares the current brush and those `held`. The IDs of the others are handed out again.
void DropBrushesOfDeadPatterns(std::initializer_list<BrushId> held);
void ResetBrushes();

}  // namespace kvx
