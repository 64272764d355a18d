/*
 * Turns rectangles, finished paths and lines into objects on the display list. MakeShape fills in
 * the fields that all three share, the caller adds the shape itself, and AppendObject then takes
 * the object over. The bounds come from the place given to MakeShape, so each caller must work out
 * that place first.
 */
#include "render/objects/shapes.h"

#include <memory>
#include <utility>

#include "render/colour/colour.h"
#include "render/objects/display_list.h"

namespace kvx {
namespace {

template <typename Object>
std::unique_ptr<Object> MakeShape(const Rect& place, int32_t direction, BrushId brush, ColourKey colour, ClipId clip) {
  auto object = std::make_unique<Object>();
  object->anchor = {place.x, place.y};
  object->direction = direction;
  object->brush = brush;
  object->colour = colour;
  object->clip = clip;
  SetObjectBounds(*object, {place.width, place.height});
  return object;
}

}  // namespace

void AddRectObject(const RectRequest& request, ClipId clip) {
  const Rect place = {request.anchor.x, request.anchor.y, request.size.width, request.size.height};
  if (place.empty()) return;
  auto object =
      MakeShape<CRectObject>(place, ReverseTurns(request.total_direction), request.brush, CurrentColourKey(), clip);
  object->size = request.size;
  AppendObject(std::move(object));
}

// The points were charged as they were added.
DevicePath* AddPathObject(FinishedPath finished, BrushId brush, std::optional<ColourKey> colour, ClipId clip) {
  auto object = MakeShape<CPathObject>(finished.box, 0, brush, colour ? *colour : CurrentColourKey(), clip);
  object->path = std::move(finished.path);
  SetBrushUsed(object->path.header.stroke_brush);
  CPathObject* const appended = AppendObject(std::move(object));
  // The pointer leads into the object that the display list now owns, not into `finished`, whose
  // path was moved away.
  return appended ? &appended->path : nullptr;
}

void AddLineObject(const Line& line, BrushId brush, ClipId clip) {
  const Rect ends = RectFromPoints(line.from, line.to);
  // Rounds up, so an odd pen is covered on both sides: a pen of 5 gives 3, and the box grows by 6.
  // The sums stay in 64 bits until Saturate.
  const int64_t half = (int64_t{line.pen_width} + 1) / 2;
  const Rect place = {Saturate(ends.x - half), Saturate(ends.y - half), Saturate(ends.width + 2 * half),
                      Saturate(ends.height + 2 * half)};
  auto object = MakeShape<CLineObject>(place, 0, brush, CurrentColourKey(), clip);
  object->line = line;
  AppendObject(std::move(object));
}

}  // namespace kvx
