/*
 * Moves stored objects when the whole page is turned, scaled or shifted. The base class handles
 * the anchor and bounds, and the text and path classes call it first and then move the positions
 * they hold themselves. Results are worked out in 64 bits and saturated, so extreme coordinates
 * stop at the limit instead of wrapping.
 */
#include "render/objects/object.h"

namespace kvx {
namespace {

Point Turned(Point point, const RotateSpec& spec) {
  const int64_t x = point.x;
  const int64_t y = point.y;
  const int64_t dx = spec.window.width;
  const int64_t dy = spec.window.height;
  const bool clockwise = (spec.turn & 2) == 0;
  // With an empty window and a page height of 6600, (100, 200) goes to (6400, 100). Each new
  // coordinate depends on just one old one, which the text markers rely on.
  if (clockwise) return {Saturate(spec.page.height - y + dx + dy), Saturate(x - dx + dy)};
  return {Saturate(y - dy + dx), Saturate(spec.page.width - x + dx + dy)};
}

int32_t ScaledX(int32_t x, const PageOffsetScale& scale) {
  // The offset itself is not scaled: 1000 at 97 percent with an offset of 50 gives 1020.
  return Saturate(int64_t{x} * scale.x_percent / 100 + scale.offset.x);
}

Point Scaled(Point point, const PageOffsetScale& scale) {
  return {ScaledX(point.x, scale), Saturate(int64_t{point.y} * scale.y_percent / 100 + scale.offset.y)};
}

Point NearCorner(const Rect& rect) { return {rect.x, rect.y}; }
Point FarCorner(const Rect& rect) { return {Saturate(rect.right()), Saturate(rect.bottom())}; }

}  // namespace

void CObject::Rotate(const RotateSpec& spec) {
  direction = QuarterTurns(direction + spec.turn);
  anchor = Turned(anchor, spec);
  // After a turn these are no longer the near and far corners, so RectFromPoints has to accept
  // them in either order.
  bounds = RectFromPoints(Turned(NearCorner(bounds), spec), Turned(FarCorner(bounds), spec));
}

void CObject::Scale(const PageOffsetScale& scale) {
  anchor = Scaled(anchor, scale);
  bounds = RectFromPoints(Scaled(NearCorner(bounds), scale), Scaled(FarCorner(bounds), scale));
}

void CTextObject::Rotate(const RotateSpec& spec) {
  CObject::Rotate(spec);
  for (TextEntry& entry : text.entries()) {
    if (!entry.is_marker) continue;
    // A marker is a single coordinate along the line, so it stands in for both. The base class has
    // already updated the direction, which therefore picks the axis the text runs along after the
    // turn.
    const Point turned = Turned({entry.value, entry.value}, spec);
    entry.value = IsSideways(direction) ? turned.y : turned.x;
  }
}

// Markers take the horizontal registration, whichever way the text runs.
void CTextObject::Scale(const PageOffsetScale& scale) {
  CObject::Scale(scale);
  for (TextEntry& entry : text.entries()) {
    if (entry.is_marker) entry.value = ScaledX(entry.value, scale);
  }
}

void CPathObject::Rotate(const RotateSpec& spec) {
  CObject::Rotate(spec);
  for (PathPoint& point : path.points) point.position = Turned(point.position, spec);
}

void CPathObject::Scale(const PageOffsetScale& scale) {
  CObject::Scale(scale);
  for (PathPoint& point : path.points) point.position = Scaled(point.position, scale);
}

Rect AreaFromAnchor(Point anchor, Size size, int32_t direction) {
  const int64_t x = anchor.x;
  const int64_t y = anchor.y;
  switch (QuarterTurns(direction)) {
    case 0: return {anchor.x, anchor.y, size.width, size.height};
    // The anchor is now the top right corner: 200 by 50 laid from (500, 300) covers x 450 to 500
    // and y 300 to 500.
    case 1: return {Saturate(x - size.height), anchor.y, size.height, size.width};
    case 2: return {Saturate(x - size.width), Saturate(y - size.height), size.width, size.height};
    default: return {anchor.x, Saturate(y - size.width), size.height, size.width};
  }
}

}  // namespace kvx
