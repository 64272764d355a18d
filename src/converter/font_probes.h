// Questions that an installer asks about the fonts that are already there.
#pragma once

#include <cstdint>

#include "runtime/bytes.h"

namespace kvx {

// Whether the work directory has one of the two index files, or a numbered file of one of `font_count` fonts.
bool HasConverterIndexFiles(uint16_t font_count);

// Whether the QX1 file has an outline set of this variant, smear and slant. `smear` has the bold smear in its low byte
// and the hollow pen in its high byte.
bool HasOutlineSetVariant(Bytes qx1_file, uint8_t variant, uint16_t smear, uint16_t slant);

}  // namespace kvx
