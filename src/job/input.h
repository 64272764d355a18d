// The job's bytes as one stream: macro bodies first, then what earlier writes left over, then the host's buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/bytes.h"

namespace kvx {

// A count of bytes read since the job started: the time axis on which downloads are versioned.
using InputOffset = int64_t;

// Forgets all input, any recording and the offset.
void ResetJobInput();

// The host's buffer is read in place until KeepUnreadInput copies what is left of it.
void SetHostInput(Bytes data);
void KeepUnreadInput();
void DiscardUnreadInput();

// The body is read before everything else, and is kept alive until it has been. There must be room for it.
void PushInput(std::shared_ptr<const ByteVector> body);
bool InputStackHasRoom();

size_t InputBytesAvailable();

// The next bytes that lie together in memory, without consuming them; empty only when no input is left.
Bytes PeekJobInput();

// Consumes `count` bytes, or as many as there are. The view is valid until the next call that reads or adds input.
Bytes ReadJobInput(size_t count);
// The same without gathering them, for bytes that nothing reads. Gives how many there were.
size_t SkipJobInput(size_t count);

// Counts the bytes of macro bodies too.
InputOffset GetInputOffset();
// While a macro runs, the offset at which the outermost call was read; otherwise GetInputOffset.
// Downloads must not be versioned by it: one made inside a macro would not be valid until the macro had ended.
InputOffset GetEffectiveInputOffset();
void SetMacroRunning(bool running);
// Counts only what came from the host.
int64_t HostBytesRead();

// Every byte consumed between the two calls is recorded. Nothing when there was none.
void BeginMacroRecording();
std::optional<ByteVector> EndMacroRecording();

}  // namespace kvx
