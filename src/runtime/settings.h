// The library's configuration: fixed defaults, and the directories and output depth that the host gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvx {

// What a job starts with, and returns to at a printer reset.
struct JobDefaults {
  uint16_t page_size = 0;  // PCL code; 0 means Letter
  uint16_t orientation = 0;
  int16_t line_termination = 0;
  uint16_t duplex = 0;
  uint16_t typeface = 3;
  uint16_t stroke_weight = 0;
  uint16_t style = 0;
  uint16_t symbol_set = 277;  // 8U
  uint16_t pitch = 1000;      // 1/100 characters per inch
  uint16_t height = 1200;     // 1/100 point
  uint16_t text_length = 0;   // lines
};

// Shifts and scales every page. A scale of 0 switches it off.
struct Registration {
  bool off = false;
  int16_t x_offset = 100;  // 1/4096 inch
  int16_t y_offset = 100;
  int16_t x_percent = 0;
  int16_t y_percent = 1;
};

struct Settings {
  bool convert_downloads = true;
  int16_t keep_downloads = 0;  // above 1, downloads are converted at job end and at a printer reset
  bool no_log = true;
  bool diagnostics = false;
  bool message_box_to_log = false;
  bool no_font_map_write = true;
  bool drop_hpgl_data = false;
  uint32_t overlap_reorder_mode = 0;

  bool colour_allowed = true;
  uint32_t max_output_bits = 9;
  uint32_t min_cube_bits = 2;
  uint32_t bits_per_component = 3;

  // Directories end in the platform's separator; an empty one is the current directory.
  std::string work_dir;
  std::string self_dir;
  std::string log_path;
  std::string font_map_path;

  JobDefaults job_defaults;
  Registration registration;
};

Settings& GetSettings();
void ResetSettings();

// Resets the settings, then stores the directories and the file names derived from them.
void SetSettingsPaths(std::string_view work_dir, std::string_view self_dir);

inline const std::string& GetWorkDir() { return GetSettings().work_dir; }
inline const std::string& GetLogPath() { return GetSettings().log_path; }

enum class ConfigKey : int16_t {
  kPageSize = 3,
  kLineTermination = 7,
  kOrientation = 30,
  kTypeface = 112,
  kStrokeWeight = 113,
  kStyle = 114,
  kDuplex = 115,
  kSymbolSet = 116,
  kPitch = 117,
  kHeight = 118,
  kTextLength = 119,
  kInitString = 1010,
};

// 0 for a key without a number.
int32_t GetConfigValue(ConfigKey key);
// No key has a text in this configuration.
inline std::string GetConfigString(ConfigKey /*key*/) { return {}; }

inline int32_t GetDefaultPageSize() { return GetConfigValue(ConfigKey::kPageSize); }
inline int32_t GetDefaultLineTermination() { return GetConfigValue(ConfigKey::kLineTermination); }
inline int32_t GetDefaultOrientation() { return GetConfigValue(ConfigKey::kOrientation); }
inline int32_t GetDefaultTypeface() { return GetConfigValue(ConfigKey::kTypeface); }
inline int32_t GetDefaultStrokeWeight() { return GetConfigValue(ConfigKey::kStrokeWeight) > 0 ? 3 : 0; }
inline int32_t GetDefaultStyle() { return GetConfigValue(ConfigKey::kStyle); }
inline int32_t GetDefaultDuplex() { return GetConfigValue(ConfigKey::kDuplex); }
inline int32_t GetDefaultSymbolSet() { return GetConfigValue(ConfigKey::kSymbolSet); }
inline int32_t GetDefaultPitch() { return GetConfigValue(ConfigKey::kPitch); }
inline int32_t GetDefaultHeight() { return GetConfigValue(ConfigKey::kHeight); }
inline int32_t GetDefaultTextLength() { return GetConfigValue(ConfigKey::kTextLength); }
inline std::string GetDefaultInitString() { return GetConfigString(ConfigKey::kInitString); }
constexpr int32_t GetDefaultCopies() { return 1; }
// 1/7200 inch: six lines an inch.
constexpr int32_t GetDefaultVmi() { return 1200; }

}  // namespace kvx
