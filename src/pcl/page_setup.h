// The sheet and how the logical page lies on it. On a marked page, a change of sheet ends the page and applies to the
// next one.
#pragma once

#include <cstdint>

#include "pcl/escape_value.h"

namespace kvx {

void PclSetPageSize(int32_t code);
void PclSetOrientation(int32_t orientation);
void PclSetPageLength(const EscapeValue& lines);
void PclSetPaperSource(int32_t source);
void PclSetMonochromeMode(int32_t mode);
// 0 the next side, 1 a front, 2 a back.
void PclSelectPageSide(int32_t side);

void PclSetCopies(int32_t copies);
int32_t PclGetCopies();
void PclSetDuplex(int32_t mode);
void PclSetOutputBin(int32_t bin);
void PclSetTopRegistration(const EscapeValue& decipoints);
void PclSetLeftRegistration(const EscapeValue& decipoints);

// The changes themselves, made at once or after the page.
void PclApplyPageSize(int32_t code, bool keep_cursor_used);
void PclApplyOrientation(int32_t orientation);
void PclApplyPageLength(int32_t length);
void PclApplyPaperSource(int32_t source);
void PclApplyMonochromeMode(int32_t mode);

// After every page.
void TurnSheet();

// Takes the sheet, orientation, copies and duplex mode from the job defaults. PclSetupPage must follow.
void PclResetPageSetup();
// Default margins, print direction, cursor and picture frame for the sheet in force.
void PclSetupPage(bool keep_cursor_used);
// The margins stay where they are on the page; the cursor keeps its numbers.
void PclUpdatePrintDirection(int32_t direction);
// Brings the transforms in line with an environment that was restored.
void PclRestorePageGeometry();

}  // namespace kvx
