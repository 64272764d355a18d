/*
 * Serves reads from a stack of levels: the body pushed last, then the carried bytes, then the
 * host's buffer. All consuming goes through TakeFromTopLevel, which keeps the available count, the
 * offsets and the macro recording in step. Reads within one level return views without copying, so
 * KeepUnreadInput has to run before the host's buffer goes away.
 */
#include "job/input.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/errors.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr size_t kHostLevels = 2;  // the host's buffer and the carry-over buffer

struct PushedLevel {
  std::shared_ptr<const ByteVector> body;
  Bytes unread;  // never empty
};

struct JobInput {
  std::vector<PushedLevel> pushed;
  ByteVector carry_over;
  Bytes carried;  // the unread end of carry_over
  Bytes host;
  size_t available = 0;

  // What the view that ReadJobInput last returned may point into.
  ByteVector gathered;
  std::shared_ptr<const ByteVector> finished_body;

  InputOffset offset = 0;
  int64_t host_bytes_read = 0;
  std::optional<InputOffset> outermost_call;
  std::optional<ByteVector> recording;
};

JobInput input;

Bytes& TopLevel() {
  if (!input.pushed.empty()) return input.pushed.back().unread;
  return input.carried.empty() ? input.host : input.carried;
}

void Append(ByteVector& to, Bytes bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

Bytes TakeFromTopLevel(size_t count) {
  Bytes& level = TopLevel();
  // Does not cross into the next level, so it may give fewer bytes than asked for; callers that
  // need more call again.
  const Bytes taken = level.first(std::min(count, level.size()));
  level = level.subspan(taken.size());
  input.available -= taken.size();
  input.offset += std::ssize(taken);
  // Tested before the pop below, so the last bytes of a macro body are not taken for the host's.
  // Carried bytes count here too, as they were not counted when they were copied.
  if (input.pushed.empty()) {
    input.host_bytes_read += std::ssize(taken);
  } else if (level.empty()) {
    // The view about to be returned still points into this body, so it is kept rather than
    // released.
    input.finished_body = std::move(input.pushed.back().body);
    input.pushed.pop_back();
  }
  if (input.recording) Append(*input.recording, taken);
  return taken;
}

}  // namespace

void ResetJobInput() { input = {}; }

void SetHostInput(Bytes data) {
  // Swaps the unread part of the old buffer for the new one in the count: 100 available, 30 of
  // them in the old buffer, and 50 new bytes make 120. It must come before the buffer is replaced.
  input.available += data.size() - input.host.size();
  input.host = data;
}

void KeepUnreadInput() {
  // Drops the front that has been read; what is left is older than the host's bytes and stays
  // ahead of them.
  input.carry_over.erase(input.carry_over.begin(), input.carry_over.end() - std::ssize(input.carried));
  Append(input.carry_over, std::exchange(input.host, {}));
  // The vector may have moved or grown, so the view is taken afresh. The available count does not
  // change, as the bytes only change place.
  input.carried = input.carry_over;
}

void DiscardUnreadInput() {
  input.pushed.clear();
  // Assigning a new vector also gives back the memory, which clear() would keep.
  input.carry_over = ByteVector();
  input.carried = input.host = {};
  input.available = 0;
}

void PushInput(std::shared_ptr<const ByteVector> body) {
  if (!InputStackHasRoom()) FatalError("Input stacked too high");
  const Bytes unread = *body;
  // An empty level would hide the input below it, and the loops that read across levels would
  // never advance.
  if (unread.empty()) return;
  input.pushed.push_back({std::move(body), unread});
  input.available += unread.size();
}

bool InputStackHasRoom() { return kHostLevels + input.pushed.size() < limits::kInputLevels; }

size_t InputBytesAvailable() { return input.available; }

Bytes PeekJobInput() { return TopLevel(); }

Bytes ReadJobInput(size_t count) {
  count = std::min(count, input.available);
  if (count <= TopLevel().size()) return TakeFromTopLevel(count);
  // The request crosses levels: with 5 bytes left in a macro body and 8 wanted, 5 and then 3 are
  // copied together.
  input.gathered.clear();
  while (input.gathered.size() < count) Append(input.gathered, TakeFromTopLevel(count - input.gathered.size()));
  return input.gathered;
}

size_t SkipJobInput(size_t count) {
  count = std::min(count, input.available);
  for (size_t skipped = 0; skipped < count;) skipped += TakeFromTopLevel(count - skipped).size();
  return count;
}

InputOffset GetInputOffset() { return input.offset; }

InputOffset GetEffectiveInputOffset() { return input.outermost_call.value_or(input.offset); }

void SetMacroRunning(bool running) {
  // A nested call gets back the offset already stored, so the outermost one is kept until running
  // is set to false.
  input.outermost_call = running ? std::optional(GetEffectiveInputOffset()) : std::nullopt;
}

int64_t HostBytesRead() { return input.host_bytes_read; }

void BeginMacroRecording() { input.recording.emplace(); }

std::optional<ByteVector> EndMacroRecording() {
  std::optional<ByteVector> body = std::exchange(input.recording, std::nullopt);
  if (!body || body->empty()) return std::nullopt;
  body->shrink_to_fit();
  return body;
}

}  // namespace kvx
