// Interprets the program of an outline glyph.
#pragma once

#include <functional>
#include <optional>

#include "fontengine/outline/scan_converter.h"
#include "formats/qx1_outline.h"
#include "runtime/bytes.h"

namespace kvx {

// How design units reach the device.
struct OutlinePlacement {
  std::function<FixedPoint(QX1Point)> map;
  FixedPoint least;  // a curve point left of this, or above it, is an error
};

// Paths are filled by `fill_rule`, or not at all, until the program names a rule. False when it is damaged.
bool RunOutlineProgram(Bytes program, std::optional<QX1FillRule> fill_rule, const OutlinePlacement& placement,
                       ScanConverter& scan);

}  // namespace kvx
