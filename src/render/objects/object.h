// The marks of a page, kept as objects until the page is drawn. Coordinates are internal dots.
#pragma once

#include <cstdint>
#include <memory>

#include "fonts/font_selection.h"
#include "page/page_geometry.h"
#include "render/colour/colour_key.h"
#include "render/objects/clip_table.h"
#include "render/objects/text_buffer.h"
#include "render/paths/device_path.h"
#include "render/patterns/brushes.h"
#include "render/raster/raster_image.h"
#include "runtime/geometry.h"

namespace kvx {

enum class ObjectKind : uint8_t { kText = 3, kRaster, kRect, kPath, kLine };

// One quarter turn of the whole page.
struct RotateSpec {
  Size page;         // before the turn
  int32_t turn = 1;  // 1 clockwise, 3 counter-clockwise
  Size window;
};

class CObject {
 public:
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject() = default;

  ObjectKind kind() const { return kind_; }
  bool IsKind(ObjectKind kind) const { return kind_ == kind; }

  virtual void Rotate(const RotateSpec& spec);
  // Moves positions only: the sizes of rectangles, images and glyphs stay.
  virtual void Scale(const PageOffsetScale& scale);

  ColourKey colour = kBlack;
  Point anchor;
  int32_t direction = 0;  // clockwise quarter turns: 0 left to right, 1 top to bottom
  BrushId brush = kDefaultBrush;
  ClipId clip = kNoClip;
  Rect bounds;

 protected:
  explicit CObject(ObjectKind kind) : kind_(kind) {}

 private:
  ObjectKind kind_;
};

// Characters of one font, direction and colour; the anchor is on their baseline.
class CTextObject final : public CObject {
 public:
  CTextObject() : CObject(ObjectKind::kText) {}

  void Rotate(const RotateSpec& spec) override;
  void Scale(const PageOffsetScale& scale) override;

  int32_t hmi = 0;
  FontHandle font_slot = kNoFont;
  int32_t font_kind = 0;
  int32_t label_angle = 0;  // degrees beyond the direction; glyphs are not turned by it
  CTextBuf text;
};

class CGraphObject final : public CObject {
 public:
  CGraphObject() : CObject(ObjectKind::kRaster) {}

  int32_t resolution = 0;                    // of the image, in dots per inch
  std::unique_ptr<const RasterImage> image;  // null until raster graphics end
};

class CRectObject final : public CObject {
 public:
  CRectObject() : CObject(ObjectKind::kRect) {}

  Size size;  // the width runs along the direction
};

class CPathObject final : public CObject {
 public:
  CPathObject() : CObject(ObjectKind::kPath) {}

  void Rotate(const RotateSpec& spec) override;
  void Scale(const PageOffsetScale& scale) override;

  DevicePath path;
};

class CLineObject final : public CObject {
 public:
  CLineObject() : CObject(ObjectKind::kLine) {}

  Line line;
};

// The area that `size` covers when it is laid from `anchor` in an object's direction.
Rect AreaFromAnchor(Point anchor, Size size, int32_t direction);

inline void SetObjectBounds(CObject& object, Size size) {
  object.bounds = AreaFromAnchor(object.anchor, size, object.direction);
}

}  // namespace kvx
