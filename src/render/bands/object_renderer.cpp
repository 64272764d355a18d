#include "render/bands/object_renderer.h"

#include <algorithm>

#include "job/allowance.h"
#include "page/records.h"
#include "render/bands/device_pixels.h"
#include "render/bands/paint_state.h"
#include "render/bands/text_renderer.h"
#include "render/blit/blitter.h"
#include "render/colour/page_palette.h"
#include "render/raster/raster_draw.h"
#include "runtime/errors.h"
#include "runtime/hooks.h"

namespace kvx {
namespace {

template <typename Object>
const Object& As(const CObject& object) {
  return static_cast<const Object&>(object);
}

RowSpan RowsOf(const Rect& rect) { return {rect.y, Saturate(rect.bottom())}; }

Point AnchorPixel(const CObject& object) { return DotsToPixels(object.anchor, DeviceResolution()); }

// The size is rounded apart from the place, so equal rules look equal, and to at least a pixel.
Rect RectPixels(const CRectObject& object) {
  const Resolution dpi = DeviceResolution();
  const bool sideways = IsSideways(object.direction);
  const Size size = {std::max(DotsToPixels(object.size.width, sideways ? dpi.y : dpi.x), 1),
                     std::max(DotsToPixels(object.size.height, sideways ? dpi.x : dpi.y), 1)};
  return AreaFromAnchor(AnchorPixel(object), size, object.direction);
}

Rect RasterPixels(const CGraphObject& object) {
  if (!object.image) return {};
  return RasterImageBounds(*object.image, AnchorPixel(object), ReverseTurns(object.direction), object.resolution);
}

DevicePath PathOf(const CLineObject& object) { return LinePath(object.line, object.brush, object.colour); }

void RenderRectObject(const CRectObject& object) { FillRect(RectPixels(object), ColourKeyToIndex(object.colour)); }

void RenderRasterObject(const CGraphObject& object) {
  DrawRasterImage(*object.image, AnchorPixel(object), ReverseTurns(object.direction), object.resolution,
                  ColourKeyToIndex(object.colour));
}

void FillDeviceRects(const PathHeader& header, PathPart part, std::span<const Rect> rects) {
  const bool fill = part == PathPart::kFill;
  SelectBrush(fill ? header.fill_brush : header.stroke_brush);
  FillRects(rects, ColourKeyToIndex(fill ? header.fill_colour : header.stroke_colour));
}

}  // namespace

RowSpan ObjectRows(const CObject& object) {
  switch (object.kind()) {
    case ObjectKind::kText: return TextRows(As<CTextObject>(object));
    case ObjectKind::kRaster: return RowsOf(RasterPixels(As<CGraphObject>(object)));
    case ObjectKind::kRect: return RowsOf(RectPixels(As<CRectObject>(object)));
    case ObjectKind::kPath: return PathRows(As<CPathObject>(object).path, DeviceResolution());
    case ObjectKind::kLine: return PathRows(PathOf(As<CLineObject>(object)), DeviceResolution());
  }
  ReportError(ErrorCode::kIllegalObject);
  return {};
}

ObjectRenderer::ObjectRenderer(const CObject& object, Size page) : object_(&object) {
  if (object.IsKind(ObjectKind::kPath)) ScanPath(As<CPathObject>(object).path, page);
  if (object.IsKind(ObjectKind::kLine)) {
    line_path_ = std::make_unique<DevicePath>(PathOf(As<CLineObject>(object)));
    ScanPath(*line_path_, page);
  }
}

void ObjectRenderer::Render(RowSpan band) {
  if (!ChargeDrawing(1)) return;
  const CObject& object = *object_;
  SelectClip(object.clip);
  if (!scanner_) SelectBrush(object.brush);
  switch (object.kind()) {
    case ObjectKind::kText: return RenderTextObject(As<CTextObject>(object), band);
    case ObjectKind::kRaster: return RenderRasterObject(As<CGraphObject>(object));
    case ObjectKind::kRect: return RenderRectObject(As<CRectObject>(object));
    case ObjectKind::kPath:
    case ObjectKind::kLine: return RenderPathObject(band);
  }
}

void ObjectRenderer::ScanPath(const DevicePath& path, Size page) {
  header_ = path.header;
  scanner_ = std::make_unique<PathScanner>(path, DeviceResolution(), page);
}

void ObjectRenderer::RenderPathObject(RowSpan band) {
  if (HostVectorModeHook()) {
    if (object_->IsKind(ObjectKind::kPath)) HostDrawPathHook(&As<CPathObject>(*object_).path);
    return;
  }
  scanner_->RenderPath(band,
                       [this](PathPart part, std::span<const Rect> rects) { FillDeviceRects(header_, part, rects); });
}

}  // namespace kvx
