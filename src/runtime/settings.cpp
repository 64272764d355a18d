#include "runtime/settings.h"

#include <algorithm>

#include "runtime/file_names.h"

namespace kvx {
namespace {

Settings settings;

}  // namespace

Settings& GetSettings() { return settings; }

void ResetSettings() { settings = {}; }

void SetSettingsPaths(std::string_view work_dir, std::string_view self_dir) {
  ResetSettings();
  settings.work_dir = PathJoin(work_dir, "");
  settings.self_dir = PathJoin(self_dir, "");
  settings.log_path = settings.work_dir + "kvx32.log";
  settings.font_map_path = settings.self_dir + "kvx32.map";
}

int32_t GetConfigValue(ConfigKey key) {
  const JobDefaults& defaults = settings.job_defaults;
  switch (key) {
    case ConfigKey::kPageSize: return defaults.page_size;
    case ConfigKey::kLineTermination: return std::max<int32_t>(defaults.line_termination, 0);
    case ConfigKey::kOrientation: return defaults.orientation;
    case ConfigKey::kTypeface: return defaults.typeface;
    case ConfigKey::kStrokeWeight: return defaults.stroke_weight;
    case ConfigKey::kStyle: return defaults.style;
    case ConfigKey::kDuplex: return defaults.duplex;
    case ConfigKey::kSymbolSet: return defaults.symbol_set;
    case ConfigKey::kPitch: return defaults.pitch;
    case ConfigKey::kHeight: return defaults.height;
    case ConfigKey::kTextLength: return defaults.text_length;
    default: return 0;
  }
}

}  // namespace kvx
