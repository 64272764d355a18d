// The PCL page environment: all that a job's commands set and that a called macro gives back. The cursor is not in it.
#pragma once

#include <array>
#include <cstdint>

#include "fonts/font_selection.h"
#include "hpgl/picture_frame.h"
#include "hpgl/saved_state.h"
#include "page/page_geometry.h"
#include "render/blit/rop.h"

namespace kvx {

// For a size, ID or code that the job has not given.
inline constexpr int32_t kUnset = -1;

enum class Duplex : int32_t { kSimplex, kLongEdge, kShortEdge };
enum class UnderlineMode : int32_t { kFixed = 0, kOff = 1, kFloating = 3 };
enum class FillType : int32_t { kForeground, kWhite, kShading, kCrossHatch, kUserPattern, kCurrentPattern };
enum class FontSlot { kPrimary, kSecondary };

// What a command counts a length in. Cells are columns or lines.
enum class Measure { kCells, kDecipoints, kPclUnits };

// Lengths are in 1/7200 inch throughout.
struct PageSetup {
  int32_t size_code = 0;
  int32_t orientation = 0;  // quarter turns
  int32_t top_offset = 0;
  int32_t left_offset = 0;
  int32_t paper_source = 0;
  int32_t copies = 1;
  Duplex duplex = Duplex::kSimplex;

  bool operator==(const PageSetup&) const = default;
};

struct Margins : Edges {
  // Whether the job has set a margin on that axis of the logical page.
  bool page_x_set = false;
  bool page_y_set = false;

  bool operator==(const Margins&) const = default;
};

struct Spacing {
  int32_t hmi = 0;
  int32_t exact_hmi = 0;  // before it was cut to whole internal dots
  bool hmi_follows_font = true;
  int32_t vmi = 0;
  int32_t units_of_measure = 300;  // PCL units to the inch
  bool perforation_skip = true;
  int32_t line_termination = 0;

  int32_t PclUnit() const { return kPclUnitsPerInch / units_of_measure; }
  bool operator==(const Spacing&) const = default;
};

struct FontSettings {
  std::array<FontSelection, 2> selections;
  FontSlot shift = FontSlot::kPrimary;
  int32_t text_parsing_method = 0;
  // What the next download is for.
  int32_t font_id = kUnset;
  int32_t character_code = kUnset;
  int32_t symbol_set_id = kUnset;

  FontSelection& operator[](FontSlot slot) { return selections[static_cast<size_t>(slot)]; }
  const FontSelection& operator[](FontSlot slot) const { return selections[static_cast<size_t>(slot)]; }
  FontSelection& Active() { return (*this)[shift]; }
};

struct RasterSettings {
  int32_t resolution = 75;
  int32_t compression = 0;
  Size size = {kUnset, kUnset};         // pixels
  Size destination = {kUnset, kUnset};  // pixels at the raster resolution
  int32_t presentation = 3;
  int32_t start_mode = 0;

  bool operator==(const RasterSettings&) const = default;
};

struct RectangleSide {
  int32_t length = 0;
  // As the job gave it, so that it can be written back. No rectangle is measured in cells, which stands for not given.
  Measure measure = Measure::kCells;
  int32_t count = 0;

  bool operator==(const RectangleSide&) const = default;
};

struct PclPatternState {
  bool source_opaque = false;
  bool pattern_opaque = false;
  FillType type = FillType::kForeground;
  int32_t id = 0;  // shading percent, cross-hatch number or user pattern
  int32_t rop = kDefaultRop;

  bool operator==(const PclPatternState&) const = default;
};

struct FillSettings {
  RectangleSide rectangle_width;
  RectangleSide rectangle_height;
  PclPatternState pattern;
  int32_t reference_mode = kUnset;
  Point reference_point;

  bool operator==(const FillSettings&) const = default;
};

struct PclEnvironment {
  PageSetup page;
  Margins margins;  // in print-direction space
  HpglPictureFrame picture_frame;
  HpglSavedState hpgl;  // filled in saved copies only
  UnderlineMode underline = UnderlineMode::kOff;
  int32_t macro_id = 0;
  int32_t overlay_macro_id = kUnset;

  // The modal state, which an overlay starts afresh.
  int32_t print_direction = 0;  // quarter turns
  int32_t output_bin = 1;
  Spacing spacing;
  FontSettings fonts;
  RasterSettings raster;
  FillSettings fill;
};

PclEnvironment& Environment();

// How this build departs from a plain printer.
struct PageOverrides {
  int32_t page_size = 0;  // 0 takes the job default
  Size custom_page;       // both sides nonzero for a custom sheet
  bool eject_blank_duplex_pages = false;
  bool hmi_on_dot_grid = false;

  bool HasCustomPage() const { return custom_page.width != 0 && custom_page.height != 0; }
};

void PclSetPageOverrides(const PageOverrides& overrides);
const PageOverrides& GetPageOverrides();

// A copy with the HP-GL/2 part filled in, and the way back to it.
PclEnvironment PclSaveEnvironment();
void PclRestoreEnvironment(const PclEnvironment& saved);

}  // namespace kvx
