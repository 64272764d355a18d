/*
 * Gathers characters and markers in one staging buffer beside one pending object, both held in
 * `run`. BeginTextRun fixes font, colour and direction, the two Add functions fill the buffer, and
 * FlushTextRun supplies the rest and hands the object to the display list. Characters and markers
 * that come without a pending run are dropped.
 */
#include "render/objects/text_run.h"

#include <memory>
#include <utility>

#include "fonts/activation.h"
#include "fonts/loaded_fonts.h"
#include "render/colour/colour.h"
#include "render/objects/display_list.h"
#include "render/objects/text_metrics.h"

namespace kvx {
namespace {

struct TextRun {
  std::unique_ptr<CTextObject> pending;  // complete but for its text, bounds, brush and clip
  CTextBuf staging;
  Point end;
  // Counts on across runs until TakePageCharacterCount or ResetTextRun sets it to zero.
  int64_t page_characters = 0;
};

TextRun run;

// Three quarters of the font's height lie above the baseline.
Rect RunBounds(Point start, Point end, int32_t height) {
  if (start == end) return {};
  const Rect line = RectFromPoints(start, end);
  const int64_t ascent = CapHeight(height);
  const int64_t descent = height - ascent;
  // A height of 100 has 75 above the baseline and 25 below. At x = 500, a run towards smaller y
  // covers 425 to 525, one towards larger y 475 to 575.
  if (line.width == 0) return {Saturate(line.x - (end.y < start.y ? ascent : descent)), line.y, height, line.height};
  if (line.height == 0) return {line.x, Saturate(line.y - (end.x > start.x ? ascent : descent)), line.width, height};
  const int64_t half = height / 2;
  return {Saturate(line.x - half), Saturate(line.y - half), Saturate(line.width + 2 * half),
          Saturate(line.height + 2 * half)};
}

}  // namespace

void BeginTextRun(Point start, int32_t total_direction, int32_t hmi, int32_t label_angle) {
  // Must come first, since the flush still reads the buffer and the end that are overwritten next.
  FlushPendingText();
  run.staging.Clear();
  run.end = start;
  run.pending = std::make_unique<CTextObject>();
  CTextObject& object = *run.pending;
  object.anchor = start;
  object.direction = ReverseTurns(total_direction);
  object.colour = CurrentColourKey();
  object.hmi = hmi;
  object.font_slot = CurrentFontHandle();
  object.font_kind = CurrentFontKind();
  object.label_angle = label_angle;
}

bool CanExtendTextRun() { return run.pending && !run.staging.IsFull(); }

void AddTextChar(uint16_t code, int32_t advance, Point end) {
  if (!run.pending || !run.staging.AddChar(code, advance)) return;
  NoteCharOnPage(code, run.pending->font_slot);
  run.end = end;
  ++run.page_characters;
}

void AddTextPositionMarker(Point position) {
  if (run.pending) run.staging.AddMarker(IsSideways(run.pending->direction) ? position.y : position.x);
}

void FlushTextRun(ClipId clip) {
  // The move leaves no run pending, even if the object is then dropped for having no characters.
  std::unique_ptr<CTextObject> object = std::move(run.pending);
  if (!object || run.staging.char_count() == 0) return;
  object->bounds = RunBounds(object->anchor, run.end, FontHeight(object->font_slot));
  object->brush = CurrentBrush();
  object->clip = clip;
  object->text = run.staging;
  AppendObject(std::move(object), run.staging.entries().size_bytes());
}

int64_t TakePageCharacterCount() { return std::exchange(run.page_characters, 0); }

void ResetTextRun() { run = {}; }

}  // namespace kvx
