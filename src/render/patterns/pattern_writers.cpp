/*
 * Turns stored patterns back into commands, HP-GL/2 RF for raster fills and PCL escape sequences
 * for user patterns. Both emitters go through one loop over the pattern list, which picks by type
 * and change flags, calls the emitter's writer and then clears the flags. A later call without
 * `all` therefore writes only what has changed since, along with deletions that still await the
 * purge.
 */
#include "render/patterns/pattern_writers.h"

#include <algorithm>
#include <string>

#include "render/patterns/patterns.h"
#include "runtime/byte_writer.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr int kDeletePattern = 2;
constexpr int kMakeTemporary = 4;
constexpr int kMakePermanent = 5;

bool IsToBeWritten(const Pattern& pattern, PatternType type, bool all) {
  if (pattern.type != type) return false;
  // A replaced pattern is not picked here either, because BeginPatternDefinition clears these
  // three flags on it.
  return all ? pattern.live() : pattern.is_new || pattern.permanence_changed || pattern.deleted;
}

template <typename Writer>
bool WritePatterns(PatternType type, bool all, Writer write) {
  for (const auto& pattern : PatternList()) {
    if (!IsToBeWritten(*pattern, type, all)) continue;
    // The flags are cleared only after a successful write, so a pattern that the sink refused, and
    // those after it, are still due at the next call.
    if (!write(*pattern)) return false;
    pattern->is_new = pattern->permanence_changed = false;
  }
  return true;
}

// Pattern 3, two pixels wide and one high with ink on the left, becomes RF3,2,1,1,0;
std::string RasterFillText(const Pattern& pattern) {
  std::string text = Format("RF%d,%d,%d", pattern.id, pattern.size.width, pattern.size.height);
  for (int32_t y = 0; y < pattern.size.height; ++y) {
    for (int32_t x = 0; x < pattern.size.width; ++x) text += pattern.InkAt(x, y) ? ",1" : ",0";
  }
  return text + ';';
}

ByteVector UserPatternData(const Pattern& pattern) {
  const bool with_resolution = pattern.resolution != kPatternResolution;
  ByteWriter data;
  data.U8(with_resolution ? kPatternFormatWithResolution : 0);
  data.U8(0);  // not a continuation
  data.U8(1);  // bits a pixel
  data.U8(0);
  data.U16BE(static_cast<uint16_t>(pattern.size.height));
  data.U16BE(static_cast<uint16_t>(pattern.size.width));
  if (with_resolution) {
    data.U16BE(static_cast<uint16_t>(pattern.resolution.x));
    data.U16BE(static_cast<uint16_t>(pattern.resolution.y));
  }
  data.Append(pattern.bits);
  // The stored bits may end early, but the header promises full rows. A 16 by 16 pattern takes 8 +
  // 32 = 40 bytes, or 44 with a resolution.
  data.Fill(pattern.byte_count() - pattern.bits.size());
  return data.Release();
}

bool WritePatternId(const OutputSink& sink, int32_t id) { return SinkWriteString(sink, Format("\033*c%dG", id)); }

bool WritePatternControl(const OutputSink& sink, int32_t id, int control) {
  return SinkWriteString(sink, Format("\033*c%dg%dQ", id, control));
}

bool WriteUserPattern(const OutputSink& sink, const Pattern& pattern) {
  const ByteVector data = UserPatternData(pattern);
  return WritePatternId(sink, pattern.id) &&
         SinkWriteString(sink, Format("\033*c%dg%dW", pattern.id, Saturate(data.size()))) && SinkWrite(sink, data);
}

}  // namespace

bool EmitHpglRasterFills(const OutputSink& sink, bool all) {
  return WritePatterns(PatternType::kRasterFill, all, [&](const Pattern& pattern) {
    if (pattern.deleted) return SinkWriteString(sink, Format("RF%d;", pattern.id));
    // A mere change of permanence writes nothing but counts as success, so that its flag is
    // cleared.
    return !(all || pattern.is_new) || SinkWriteString(sink, RasterFillText(pattern));
  });
}

bool EmitPclUserPatterns(const OutputSink& sink, bool all, bool force_permanent, int32_t current_id) {
  int32_t last_id = current_id;
  const bool written = WritePatterns(PatternType::kUser, all, [&](const Pattern& pattern) {
    last_id = pattern.id;
    if (pattern.deleted) return WritePatternControl(sink, pattern.id, kDeletePattern);
    if (all || pattern.is_new) return WriteUserPattern(sink, pattern);
    // Reached only without `all`, for a pattern whose data has been written before, so a control
    // command is enough.
    return WritePatternControl(sink, pattern.id,
                               pattern.permanent || force_permanent ? kMakePermanent : kMakeTemporary);
  });
  // Each command above sets the pattern ID as a side effect. It is put back only if the last one
  // differs: after pattern 7 with 5 current, ID 5 is selected again.
  return written && (last_id == current_id || WritePatternId(sink, current_id));
}

// Uses the emitter's own test and clears no flags, so asking does not alter what gets written.
bool HasChangedRasterFills(bool all) {
  return std::ranges::any_of(
      PatternList(), [&](const auto& pattern) { return IsToBeWritten(*pattern, PatternType::kRasterFill, all); });
}

}  // namespace kvx
