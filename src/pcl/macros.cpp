/*
 * Records macros, runs them from the input stack and runs the overlay at the end of a page.
 * Starting a macro pushes its body as input together with a stack entry holding the escape prefix
 * and, for a call or overlay, the environment to return to. The parser then reads the body like
 * other data, and the stop command pops the entry and restores both. Recording, running and
 * overlay state all live in `state`, and PclMacroControl chooses by it which commands count.
 */
#include "pcl/macros.h"

#include <optional>
#include <utility>
#include <vector>

#include "job/allowance.h"
#include "job/input.h"
#include "job/resource_store.h"
#include "pcl/cursor.h"
#include "pcl/environment.h"
#include "pcl/graphics/hpgl_mode.h"
#include "pcl/page_end.h"
#include "pcl/parser/byte_loop.h"
#include "pcl/reset.h"
#include "pcl/text/font_commands.h"
#include "pcl/text/text.h"

namespace kvx {
namespace {

constexpr size_t kMaxDepth = 3;
constexpr int32_t kMaxMacroId = 32767;

// Holds what the macro's end has to put back. The innermost macro is at the back of the stack.
struct RunningMacro {
  EscapePrefix interrupted_sequence;
  std::optional<PclEnvironment> saved;  // none when the macro is executed
};

struct Definition {
  uint16_t id = 0;
  EscapePrefix prefix;
};

struct MacroState {
  std::vector<RunningMacro> stack;
  std::optional<Cursor> cursor_before_overlay;  // set while the overlay runs
  std::optional<Definition> definition;
};

MacroState state;

uint16_t CurrentMacroId() { return static_cast<uint16_t>(Environment().macro_id); }

void StartMacroDefinition() {
  // The prefix is kept because the body may begin in the middle of a combined escape sequence, and
  // it has to be in force again when the macro runs.
  state.definition = {CurrentMacroId(), GetEscapePrefix()};
  BeginMacroRecording();
}

void EndMacroDefinition() {
  const Definition definition = *std::exchange(state.definition, std::nullopt);
  // When recording yields no body, nothing is defined.
  if (std::optional<ByteVector> body = EndMacroRecording()) {
    DefineMacro(definition.id, {definition.prefix.parameterised, definition.prefix.group}, std::move(*body));
  }
}

void RunMacro(const MacroNode& macro, std::optional<PclEnvironment> saved) {
  // The interrupted prefix must be read before the macro's own replaces it below.
  state.stack.push_back({GetEscapePrefix(), saved});
  SetMacroRunning(true);
  if (!ChargeWork(macro.body->size())) return;
  PushInput(macro.body);
  SetEscapePrefix({macro.escape_prefix[0], macro.escape_prefix[1]});
}

// A call saves the environment, while an executed macro leaves its changes behind. The request is
// ignored if the macro does not exist, if three are already running or if the input stack is full.
void InvokeMacro(bool save_environment) {
  PclEndTextRun();
  const MacroNode* macro = GetMacro(CurrentMacroId());
  if (!macro || state.stack.size() >= kMaxDepth || !InputStackHasRoom()) return;
  RunMacro(*macro, save_environment ? std::optional(PclSaveEnvironment()) : std::nullopt);
}

void EndMacroRun() {
  // Macros invoked by the overlay lie above it on the stack, so only the end of the bottom entry
  // ends the overlay.
  const bool overlay_ends = IsOverlayRunning() && state.stack.size() == 1;
  if (overlay_ends) {
    // Marks still pending belong to the overlay, so they are completed before its environment is
    // replaced.
    PclEnterPclMode(0);
    PclEndPendingMarks();
  }

  const RunningMacro finished = state.stack.back();
  state.stack.pop_back();
  // Asked again after the pop, since an outer macro may still be running.
  SetMacroRunning(IsMacroRunning());
  SetEscapePrefix(finished.interrupted_sequence);
  if (finished.saved) PclRestoreEnvironment(*finished.saved);

  if (overlay_ends) {
    // The cursor is restored separately, after the environment, and only then is the interrupted
    // page end signalled again.
    GetCursor() = *std::exchange(state.cursor_before_overlay, std::nullopt);
    SignalPageEnd();
  }
}

void ManageMacros(MacroControl control) {
  switch (control) {
    case MacroControl::kStartDefinition: StartMacroDefinition(); break;
    // The id is copied, so selecting another macro later does not change the overlay.
    case MacroControl::kEnableOverlay: Environment().overlay_macro_id = Environment().macro_id; break;
    case MacroControl::kDisableOverlay: Environment().overlay_macro_id = kUnset; break;
    case MacroControl::kDeleteAll: MarkAllMacrosDeleted(); break;
    case MacroControl::kDeleteTemporary: MarkTemporaryMacrosDeleted(); break;
    case MacroControl::kDelete: MarkMacroDeleted(CurrentMacroId()); break;
    case MacroControl::kMakeTemporary: SetMacroPermanence(CurrentMacroId(), false); break;
    case MacroControl::kMakePermanent: SetMacroPermanence(CurrentMacroId(), true); break;
    default: break;
  }
}

const MacroNode* OverlayMacro() {
  const int32_t id = Environment().overlay_macro_id;
  return id == kUnset ? nullptr : GetMacro(static_cast<uint16_t>(id));
}

}  // namespace

// Drops all entries without restoring their environments, unlike AbandonOpenMacros.
void ResetMacros() {
  state = {};
  SetMacroRunning(false);
}

void PclSetMacroId(int32_t id) {
  if (id <= kMaxMacroId) Environment().macro_id = id;
}

// While recording, only the stop command has an effect. A running macro may invoke others, but
// cannot define, delete or change macros; there the stop command ends the innermost one.
void PclMacroControl(MacroControl control) {
  if (IsRecordingMacro()) {
    if (control == MacroControl::kStop) EndMacroDefinition();
  } else if (control == MacroControl::kExecute || control == MacroControl::kCall) {
    InvokeMacro(control == MacroControl::kCall);
  } else if (!IsMacroRunning()) {
    ManageMacros(control);
  } else if (control == MacroControl::kStop) {
    EndMacroRun();
  }
}

bool IsRecordingMacro() { return state.definition.has_value(); }

bool IsMacroRunning() { return !state.stack.empty(); }

bool HasOverlay() { return OverlayMacro() && InputStackHasRoom(); }

// HasOverlay must have been true, because the macro is used without a check. Environment and
// cursor are saved before the modal reset, so that the page's own state returns afterwards.
void RunOverlay() {
  // The overlay is PCL, whatever language the page ended in.
  PclEnterPclMode(0);
  const PclEnvironment saved = PclSaveEnvironment();
  state.cursor_before_overlay = GetCursor();
  PclResetModalState();
  PclRealizeCurrentFont();
  RunMacro(*OverlayMacro(), saved);
}

bool IsOverlayRunning() { return state.cursor_before_overlay.has_value(); }

// Throws away an unfinished recording, then unwinds the running macros from the innermost
// outwards, so the environment saved by the outermost call is restored last.
void AbandonOpenMacros() {
  state.definition.reset();
  EndMacroRecording();
  while (IsMacroRunning()) EndMacroRun();
}

}  // namespace kvx
