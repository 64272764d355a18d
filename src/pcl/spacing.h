// What motion is measured in and bounded by: column width, line height, the PCL unit and the margins.
#pragma once

#include <cstdint>

#include "pcl/escape_value.h"

namespace kvx {

// In 1/120 inch. The HMI then stays until another font is selected.
void PclSetHmi(const EscapeValue& value);
// In 1/7200 inch, from a command or a font.
void ApplyHmi(int32_t exact_hmi);
// In 1/48 inch.
void PclSetVmi(const EscapeValue& value);
void PclSetLinesPerInch(int32_t lines);
void PclSetUnitOfMeasure(int32_t units_per_inch);
int32_t PclGetUnitsOfMeasure();
void PclSetPerforationSkip(int32_t on);

enum class Margin { kTop, kLeft, kTextLength, kRight };

// Left and right are in columns, the others in lines.
void PclSetMargin(Margin which, const EscapeValue& value);
void PclClearHorizontalMargins();

}  // namespace kvx
