#include "page/page_geometry.h"

#include <algorithm>

#include "runtime/settings.h"

namespace kvx {
namespace {

PageGeometry geometry;

// Where the origin of an area turned by `turns` lands, when the area fills the box between the two corners.
Point TurnedOrigin(int32_t turns, Point top_left, Point bottom_right) {
  return {turns < 2 ? top_left.x : bottom_right.x, turns == 1 || turns == 2 ? bottom_right.y : top_left.y};
}

Size Turned(Size size, int32_t turns) { return IsSideways(turns) ? Size{size.height, size.width} : size; }

Edges Spanned(Point a, Point b) {
  return {std::min(a.y, b.y), std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x)};
}

void UndoRegistration(int32_t offset, int32_t percent, int32_t& near_edge, int32_t& far_edge) {
  const int32_t extent = far_edge - near_edge;
  near_edge -= offset;
  far_edge = near_edge + extent * 100 / percent;
}

}  // namespace

const PageGeometry& GetPageGeometry() { return geometry; }

void PclComputeOrientationTransform(const PageSizeInfo& sheet, int32_t orientation) {
  const bool landscape = IsSideways(orientation);
  const Size paper = Turned({sheet.width, sheet.height}, orientation);
  const int32_t width = landscape ? sheet.landscape_logical_width : sheet.portrait_logical_width;
  const int32_t inset = kUnprintableEdge + (paper.width - 2 * kUnprintableEdge - width) / 2;

  geometry.sheet = sheet;
  geometry.logical_size = {width, paper.height};
  geometry.orientation = {orientation, landscape
                                           ? TurnedOrigin(orientation, {0, inset}, {sheet.width, inset + width})
                                           : TurnedOrigin(orientation, {inset, 0}, {inset + width, sheet.height})};
}

void PclComputeDirectionTransform(int32_t print_direction) {
  const Size logical = geometry.logical_size;
  geometry.direction = {print_direction, TurnedOrigin(print_direction, {}, {logical.width, logical.height})};

  const Size limit = Turned(logical, print_direction);
  const Size paper = Turned({geometry.sheet.width, geometry.sheet.height}, PclGetTotalDirection());
  geometry.right_limit = limit.width;
  geometry.length_limit = limit.height;
  geometry.bottom_limit = (paper.height - limit.height) / 2 + limit.height;

  const int32_t left = (limit.width - (paper.width - 2 * kUnprintableEdge)) / 2;
  const int32_t top = (limit.height - (paper.height - 2 * kUnprintableEdge)) / 2;
  Edges& printable = geometry.printable = {top, left, limit.height - top, limit.width - left};
  if (const auto registration = GetPageOffsetScale(kPclUnitsPerInch)) {
    UndoRegistration(registration->offset.x, registration->x_percent, printable.left, printable.right);
    UndoRegistration(registration->offset.y, registration->y_percent, printable.top, printable.bottom);
  }
}

void SetRegistrationOffset(Point offset) { geometry.registration = offset; }

Point PclLogicalToDevice(Point logical) {
  const Point sheet = geometry.orientation.Apply(logical);
  return {Saturate((int64_t{sheet.x} + geometry.registration.x) / kPclUnitsPerInternalDot),
          Saturate((int64_t{sheet.y} + geometry.registration.y) / kPclUnitsPerInternalDot)};
}

Point PclDeviceToLogical(Point device) {
  return geometry.orientation.Invert({Saturate(int64_t{device.x} * kPclUnitsPerInternalDot - geometry.registration.x),
                                      Saturate(int64_t{device.y} * kPclUnitsPerInternalDot - geometry.registration.y)});
}

Point CursorToDevice(Point cursor) { return PclLogicalToDevice(geometry.direction.Apply(cursor)); }

Edges PclMarginsToPage(const Edges& edges) {
  return Spanned(geometry.direction.Apply({edges.left, edges.top}),
                 geometry.direction.Apply({edges.right, edges.bottom}));
}

Edges PclMarginsFromPage(const Edges& edges) {
  return Spanned(geometry.direction.Invert({edges.left, edges.top}),
                 geometry.direction.Invert({edges.right, edges.bottom}));
}

Point PclMoveAlongX(Point device, int32_t dots) {
  return QuarterTurnTransform{PclGetOrientation(), device}.Apply({dots, 0});
}

Point PclMoveAlongY(Point device, int32_t dots) {
  return QuarterTurnTransform{PclGetOrientation(), device}.Apply({0, dots});
}

Size PclGetPageSizeAt(int32_t units_per_inch) {
  return {MulDiv(geometry.sheet.width, units_per_inch, kPclUnitsPerInch),
          MulDiv(geometry.sheet.height, units_per_inch, kPclUnitsPerInch)};
}

int32_t PclGetOrientation() { return geometry.orientation.turns; }

int32_t PclGetTotalDirection() { return QuarterTurns(geometry.orientation.turns + geometry.direction.turns); }

std::optional<PageOffsetScale> GetPageOffsetScale(int32_t units_per_inch) {
  constexpr int32_t kOffsetUnitsPerInch = 4096;
  const Registration& setting = GetSettings().registration;
  const bool neutral =
      setting.x_offset == 0 && setting.y_offset == 0 && setting.x_percent == 100 && setting.y_percent == 100;
  if (setting.off || neutral || setting.x_percent == 0 || setting.y_percent == 0) return std::nullopt;
  return PageOffsetScale{{MulDiv(setting.x_offset, units_per_inch, kOffsetUnitsPerInch),
                          MulDiv(setting.y_offset, units_per_inch, kOffsetUnitsPerInch)},
                         setting.x_percent,
                         setting.y_percent};
}

}  // namespace kvx
