// Draws one object of the display list into the bands that it meets.
#pragma once

#include <memory>

#include "render/bands/band.h"
#include "render/objects/object.h"
#include "render/paths/path_scanner.h"

namespace kvx {

// The object paints no pixel outside these rows, which may reach off the page.
RowSpan ObjectRows(const CObject& object);

// Lives from the object's first band to its last, which come in order.
class ObjectRenderer {
 public:
  // `page` is in pixels.
  ObjectRenderer(const CObject& object, Size page);

  // Into the blitter's target, which is that band.
  void Render(RowSpan band);

 private:
  void ScanPath(const DevicePath& path, Size page);
  void RenderPathObject(RowSpan band);

  const CObject* object_;
  // Of a path or a line.
  PathHeader header_;
  std::unique_ptr<const DevicePath> line_path_;
  std::unique_ptr<PathScanner> scanner_;
};

}  // namespace kvx
