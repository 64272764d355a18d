// Puts the font engine through its paces on whatever fonts a directory holds.
#pragma once

#include "harness.h"
#include "support/scratch_dir.h"

namespace kvx::fuzz {

// Measures and draws the printable characters of the first few faces, at some size, in some style and on some device.
// False when the engine finds no face.
bool DrawFaces(const test::ScratchDir& fonts, Dice& dice);

}  // namespace kvx::fuzz
