// Sets characters at the cursor and carries out the control codes.
#pragma once

#include <cstdint>

namespace kvx {

void ResetText();

// BS, HT, LF, FF, CR, SO and SI. Every other byte but ESC is a character.
constexpr bool IsControlCode(uint8_t byte) { return byte >= 8 && byte <= 15 && byte != '\v'; }

void PclPrintChar(uint8_t byte);
void PclControlCode(uint8_t code);

// Before anything changes that the characters of a run share.
void PclEndTextRun();
// The same, but a backspace still takes back its last character.
void PclFlushTextRun();
// After a small move along the line.
void ContinueTextRunAtCursor();

void PclSetLineTermination(int32_t mode);
void PclSetTextParsingMethod(int32_t method);

// How far a backspace goes.
void SetLastCharacterAdvance(int32_t advance);
// Once a character has crossed a margin, those that follow it outside the text area are dropped.
void SetMarginOverflow(bool overflow);

}  // namespace kvx
