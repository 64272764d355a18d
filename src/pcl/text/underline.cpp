/*
 * Gathers an underline while text advances and draws it as one rectangle when it is flushed. The
 * pending rule keeps its start and the distance below the baseline, and its end is the cursor
 * position at the flush, so a flush must come before a move off the line.
 */
#include "pcl/text/underline.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "pcl/cursor.h"
#include "pcl/environment.h"
#include "pcl/graphics/fills.h"
#include "pcl/page_end.h"
#include "pcl/text/font_commands.h"
#include "render/objects/shapes.h"

namespace kvx {
namespace {

constexpr int32_t kFixedDistance = kPclUnitsPerInch / 60;
constexpr int32_t kThicknessDots = kInternalResolution / 100;

struct Underline {
  Point start;
  int32_t distance = 0;  // below the baseline; a floating underline takes the largest of its fonts
};

std::optional<Underline> underline;

}  // namespace

void ResetUnderline() { underline.reset(); }

void PclSetUnderline(int32_t mode) {
  const auto wanted = static_cast<UnderlineMode>(mode);
  const bool known =
      wanted == UnderlineMode::kFixed || wanted == UnderlineMode::kOff || wanted == UnderlineMode::kFloating;
  if (!known || wanted == Environment().underline) return;
  // What was set so far is drawn under the old mode.
  PclFlushUnderline();
  Environment().underline = wanted;
}

void PclUnderlineStart() {
  const UnderlineMode mode = Environment().underline;
  if (mode == UnderlineMode::kOff) return;
  const int32_t distance = mode == UnderlineMode::kFixed ? kFixedDistance : CurrentUnderlineDistance();
  // The start stays where the first call put it; later calls can only push the rule lower.
  if (!underline) underline = {GetCursor().position, distance};
  underline->distance = std::max(underline->distance, distance);
}

void PclFlushUnderline() {
  if (!underline) return;
  // Cleared even if the length turns out to be zero or negative and nothing is drawn.
  const Underline rule = *std::exchange(underline, std::nullopt);
  const int32_t length = ToInternalDots(GetCursor().position.x - rule.start.x);
  if (length <= 0) return;
  PclMarkPage();
  AddRectObject({.anchor = CursorToDevice({rule.start.x, rule.start.y + rule.distance}),
                 .size = {length, kThicknessDots},
                 .total_direction = PclGetTotalDirection(),
                 .brush = PclBrush()});
}

}  // namespace kvx
