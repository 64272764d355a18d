// What follows the header of an outline glyph in a QX1 file: its program, then its hint rules.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvx {

// A program is a sequence of these bytes, each followed by its points. A run of the first four is a path, whose
// subpaths are closed and filled together; each path is filled on its own.
enum class OutlineOp : uint8_t {
  kMoveTo = 0,   // one point
  kLineTo = 1,   // one point
  kCurveTo = 2,  // two cubic control points and the end point
  kClose = 3,    // cannot begin a path
  kUseEvenOdd = 11,
  kUseNonZero = 12,
  kReplayEvenOdd = 16,  // the previous path again
  kReplayNonZero = 17,
};

// Design units, y growing downwards. The glyph's box must hold every point, control points too.
struct QX1Point {
  int16_t x = 0;
  int16_t y = 0;

  bool operator==(const QX1Point&) const = default;
};

inline constexpr uint16_t kQX1RulesVersion = 2;
// The distinct edges of the zones, the four sides of the glyph's box and the baseline may be this many together.
inline constexpr size_t kQX1MaxFitPoints = 126;

// Followed by the x zones, then the y zones. Readers use the low byte of each count.
struct QX1RulesHeader {
  uint16_t version = 0;
  uint16_t x_zone_count = 0;
  uint16_t y_zone_count = 0;
};

// A stem or a bar, in design units. The first edge goes to the nearest pixel (in y, to that of the baseline or of a
// height of the set header within half a pixel) and the second a whole number of pixels from it. An edge stays where
// the first zone that names it put it.
struct QX1HintZone {
  int16_t first_edge = 0;
  int16_t second_edge = 0;
  int16_t width = 0;  // taken in place of the edges' distance while the two are within a pixel
};

static_assert(sizeof(QX1Point) == 4 && sizeof(QX1RulesHeader) == 6 && sizeof(QX1HintZone) == 6);

}  // namespace kvx
