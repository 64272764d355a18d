// Writes the saved state back as HP-GL/2 text.
#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <string>

#include "hpgl/hpgl.h"
#include "render/patterns/pattern_writers.h"
#include "runtime/text.h"

namespace kvx {
namespace {

// As "%f" does, but with a decimal point in every locale.
std::string Decimals(std::initializer_list<double> values) {
  constexpr int kPlaces = 6;
  // The longest value takes a sign, 309 digits, a point and 6 places, 317 characters in all, and
  // this array holds 320, so the conversion does not run out of room.
  std::array<char, std::numeric_limits<double>::max_exponent10 + 2 * kPlaces> digits;
  std::string text;
  for (const double value : values) {
    if (!text.empty()) text += ',';
    char* const start = digits.data();
    // std::to_chars writes no closing NUL, so the text is taken up to the end pointer that it
    // returns.
    text.append(start, std::to_chars(start, start + digits.size(), value, std::chars_format::fixed, kPlaces).ptr);
  }
  return text;
}

std::string PointCommands(const HpglScaling& now, const HpglScaling& before) {
  // One difference among the three brings out both commands. The state holds P1 and an extent
  // while IP takes two corners, so P1 (100,200) with extent (1000,500) gives 1100,700 as the
  // second corner.
  if (now.rotation == before.rotation && now.p1 == before.p1 && now.extent == before.extent) return {};
  const HpglPoint p2 = now.p1 + now.extent;
  return Format("RO%d;IP%s;", now.rotation * kDegreesPerQuarterTurn,
                Decimals({now.p1.x, now.p1.y, p2.x, p2.y}).c_str());
}

std::string ScaleCommand(const HpglScaling& scaling) {
  if (scaling.type == HpglScalingType::kOff) return "SC;";
  std::string text = "SC" + Decimals({scaling.user_min.x, scaling.user_max.x, scaling.user_min.y, scaling.user_max.y});
  text += Format(",%d", static_cast<int>(scaling.type));
  if (scaling.type == HpglScalingType::kIsotropic) {
    text += ',' + Decimals({scaling.slack_percent.x, scaling.slack_percent.y});
  }
  return text + ';';
}

std::string FillCommand(const HpglFillType& fill) {
  // Options beyond the count are left out even when they hold values: type 3 with a count of 2 and
  // option1 at 100 gives FT3,100;
  switch (fill.parameter_count) {
    case 1: return Format("FT%d;", fill.type);
    case 2: return Format("FT%d,%d;", fill.type, fill.option1);
    case 3: return Format("FT%d,%d,%d;", fill.type, fill.option1, fill.option2);
    default: return "FT;";
  }
}

// The comparison is made on the text, so a difference too small to show in the written decimals
// counts as no change.
std::string IfChanged(const std::string& now, const std::string& before) { return now == before ? "" : now; }

}  // namespace

bool HpglWriteStateCommands(const OutputSink& sink, const HpglSavedState& reference, bool all) {
  const HpglSavedState state = HpglSaveState();
  const std::string scaling = PointCommands(state.scaling, reference.scaling) +
                              IfChanged(ScaleCommand(state.scaling), ScaleCommand(reference.scaling));
  const std::string fill = IfChanged(FillCommand(state.fill), FillCommand(reference.fill));
  const bool has_raster_fills = HasChangedRasterFills(all);
  // When nothing differs, not even the switch into HP-GL/2 and back is written, and that counts as
  // success.
  if (scaling.empty() && fill.empty() && !has_raster_fills) return true;

  // The first sequence enters HP-GL/2 and the last returns to PCL. Raster fills go out before the
  // FT command, which may select one of them. The chain stops at the first write that fails.
  return SinkWriteString(sink, "\x1b%0B") && SinkWriteString(sink, scaling) &&
         (!has_raster_fills || EmitHpglRasterFills(sink, all)) && SinkWriteString(sink, fill) &&
         SinkWriteString(sink, "\x1b%0A");
}

}  // namespace kvx
