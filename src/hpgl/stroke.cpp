/*
 * Cuts each line to the stroke window and joins what remains to the open path, or closes that path
 * and begins another. The points themselves go to BeginPath and AddPathPoint; what is kept here is
 * the style, the clip and the end point of the open path. HpglFlushStroke turns the path into an
 * object, with the clip that was in force when it began.
 */
#include "hpgl/stroke.h"

#include <optional>
#include <utility>

#include "hpgl/brushes.h"
#include "hpgl/pcl_services.h"
#include "hpgl/scaling.h"
#include "hpgl/soft_clip.h"
#include "render/colour/colour.h"
#include "render/objects/shapes.h"

namespace kvx {
namespace {

// What all segments of a path have in common.
struct Style {
  int32_t pen_width = 0;
  BrushId brush = kNoBrush;
  ColourKey colour = kBlack;
  // Compared with the rest of the style: the clip is taken once per path, so a changed window must
  // start a new one.
  HpglWindow window;

  bool operator==(const Style&) const = default;
};

struct OpenStroke {
  Style style;
  ClipId clip = kNoClip;
  HpglPoint end;  // plotter units
};

std::optional<OpenStroke> stroke;

void HpglBeginStroke(HpglPoint start, const Style& style) {
  HpglFlushStroke();
  HpglPcl().mark_page();
  BeginPath(HpglPlotterToDevice(start), {.pen_width = style.pen_width,
                                         .stroke_brush = style.brush,
                                         .stroke_colour = style.colour,
                                         .fill_colour = style.colour});
  stroke = {style, HpglCurrentClip(), start};
}

}  // namespace

void HpglStrokeSegment(const HpglSegment& segment) {
  const auto window = HpglStrokeWindow();
  const auto visible = window ? HpglClipSegment(segment, *window) : std::nullopt;
  if (!visible) return;

  const HpglBrushes& brushes = HpglUpdateBrushes();
  const Style style{brushes.pen_width, brushes.pen, CurrentColourKey(), *window};
  // The ends compared are those after clipping. With a window up to x = 100, a line from (50,50)
  // to (150,50) ends at (100,50); the next, from (150,50) to (50,90), enters at (100,70) and so
  // begins a new path.
  if (!stroke || stroke->end != visible->from || stroke->style != style) HpglBeginStroke(visible->from, style);
  AddPathPoint(HpglPlotterToDevice(visible->to), /*drawn=*/true, /*ends_subpath=*/false);
  stroke->end = visible->to;
}

void HpglFlushStroke() {
  // The record is emptied before the path is handed on, so a second flush finds nothing to do.
  const std::optional<OpenStroke> open = std::exchange(stroke, std::nullopt);
  if (!open) return;
  if (auto finished = EndPath()) AddPathObject(std::move(*finished), kNoBrush, open->style.colour, open->clip);
}

void HpglResetStroke() { stroke.reset(); }

}  // namespace kvx
