// The ways back to the defaults: at job start, at a printer reset, and in part before an overlay.
#pragma once

namespace kvx {

// Assumes nothing about what an earlier job left.
void PclJobStartEnvironment();

// ESC E and UEL. On a marked page the reset follows the page.
void PclResetOrUel();

// A full reset also drops the temporary downloads and the palettes.
void PclResetEnvironment(bool full);

// Spacing, print direction, fonts, raster settings and fills.
void PclResetModalState();

}  // namespace kvx
