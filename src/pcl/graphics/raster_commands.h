// The raster graphics commands: where an image goes, how much of it fits, and how it moves the cursor.
#pragma once

#include <cstdint>

#include "pcl/escape_value.h"
#include "runtime/bytes.h"

namespace kvx {

void ResetRasterCommands();

// These are ignored during raster graphics.
void PclSetRasterResolution(int32_t dpi);
void PclSetRasterWidth(int32_t pixels);
void PclSetRasterHeight(int32_t rows);
void PclSetRasterDestWidth(const EscapeValue& decipoints);
void PclSetRasterDestHeight(const EscapeValue& decipoints);
void PclSetRasterPresentation(int32_t mode);

void PclSetRasterCompression(int32_t method);

void PclStartRasterGraphics(int32_t mode);
// Starts raster graphics if need be. A plane does not end its row.
void PclTransferRasterData(Bytes data, bool plane);
void PclRasterYOffset(int32_t rows);
void PclEndRasterGraphics();
// For anything else that the job sends: the cursor and the compression method stay.
void PclImplicitEndRaster();

// Whether a move down by that many 1/7200 inch has become blank rows of the image, which then goes on.
bool TakeMoveAsBlankRows(int32_t distance);

}  // namespace kvx
