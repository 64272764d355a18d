// Recording macros, and running them: executed, called with the environment saved, or as the overlay of every page.
#pragma once

#include <cstdint>

namespace kvx {

// The values of ESC & f # X.
enum class MacroControl : int32_t {
  kStartDefinition,
  kStop,  // ends a definition, and is the last command of every body
  kExecute,
  kCall,
  kEnableOverlay,
  kDisableOverlay,
  kDeleteAll,
  kDeleteTemporary,
  kDelete,
  kMakeTemporary,
  kMakePermanent,
};

// Forgets that any macro is running or being recorded.
void ResetMacros();

void PclSetMacroId(int32_t id);
void PclMacroControl(MacroControl control);

// While this holds, no command is carried out but the one that stops the definition.
bool IsRecordingMacro();
bool IsMacroRunning();

// Whether an overlay is enabled and its macro exists.
bool HasOverlay();
// The page ends when the body has been read.
void RunOverlay();
bool IsOverlayRunning();

// At the end of the data: drops an unfinished definition and ends the macros that lost their last command.
void AbandonOpenMacros();

}  // namespace kvx
