/*
 * Turns a label into text runs, or adds up its size without drawing. Both ways take the advances
 * from the same function, so the measured width matches the drawn one as long as the same font is
 * current and the spacing is the same. Drawing keeps one run open at a time, and each run that is
 * begun is also flushed, even for an empty text.
 */
#include "render/objects/labels.h"

#include <cmath>

#include "fonts/activation.h"
#include "fonts/loaded_fonts.h"
#include "page/page_geometry.h"
#include "render/objects/text_metrics.h"
#include "render/objects/text_run.h"
#include "runtime/bytes.h"

namespace kvx {
namespace {

constexpr double kDegreesPerRadian = 57.29578;

int32_t LabelAdvance(uint8_t code, LabelSpacing spacing) {
  // A space takes the HMI even in a proportional font; other codes then ask the font.
  if (spacing.fixed_pitch || code == ' ') return spacing.hmi;
  return LoadedFontEscapement(code, CurrentFontHandle(), CurrentFontKind());
}

// A direction on the page, as the part of a length that goes right and the part that goes down.
struct Heading {
  double x = 0;
  double y = 0;

  // Whole quarter turns are exact.
  static Heading Of(int32_t direction, int32_t degrees) {
    Heading heading = {std::cos(degrees / kDegreesPerRadian), -std::sin(degrees / kDegreesPerRadian)};
    for (int32_t turn = 0; turn < direction; ++turn) heading = {heading.y, -heading.x};
    return heading;
  }

  Point From(Point start, int64_t length) const {
    const auto dots = static_cast<double>(length);
    return {Saturate(start.x + std::trunc(x * dots)), Saturate(start.y + std::trunc(y * dots))};
  }
};

}  // namespace

LabelExtent MeasureLabelText(std::string_view text, LabelSpacing spacing) {
  int64_t width = 0;
  // Summed in 64 bits and limited only at the end, so a very long text cannot wrap around.
  for (const uint8_t code : AsBytes(text)) width += LabelAdvance(code, spacing);
  const int32_t height = FontHeight(CurrentFontHandle());
  return {Saturate(width), height, CapHeight(height)};
}

// The glyphs follow the direction alone; the angle only tilts the object's box.
void DrawLabelText(const Label& label, LabelSpacing spacing, int32_t direction_offset, ClipId clip) {
  const int32_t direction = QuarterTurns(PclGetTotalDirection() + direction_offset);
  const Heading baseline = Heading::Of(direction, 0);
  const Heading tilted = Heading::Of(direction, label.angle);

  Point start = label.origin;
  int64_t length = 0;
  BeginTextRun(start, direction, spacing.hmi, label.angle);
  for (const uint8_t code : AsBytes(label.text)) {
    if (!CanExtendTextRun()) {
      FlushTextRun(clip);
      // The next run starts where the glyphs have got to, which is along the untilted baseline.
      // The length restarts with it, as it counts from the run's own start.
      start = baseline.From(start, length);
      length = 0;
      BeginTextRun(start, direction, spacing.hmi, label.angle);
    }
    const int32_t advance = LabelAdvance(code, spacing);
    length += advance;
    // The length already includes this character, so the point passed is its far end.
    AddTextChar(code, advance, tilted.From(start, length));
  }
  FlushTextRun(clip);
}

}  // namespace kvx
