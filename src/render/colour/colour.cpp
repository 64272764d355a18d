/*
 * Holds the palettes and foreground that commands change and drawing reads. The active palette is
 * either an entry of the ID map or a simple palette kept apart, and ActivePalette resolves which.
 * Colours reach the page through CurrentColourKey and RegisterImagePalette, which register them
 * for it. ColourJobInit clears what an earlier job left before it sets the output, and
 * ColourPageReset makes registration start afresh.
 */
#include "render/colour/colour.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "render/colour/page_colours.h"
#include "render/colour/page_palette.h"
#include "runtime/fixed_point.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr int32_t kBlackAndWhite = 1;
constexpr int32_t kDeepestOutputBits = kPrimaries * kPrimaryBits;
constexpr uint8_t kDefaultImageData[] = {0, 3, 8, 8, 8, 8};

enum PaletteOperation : uint32_t { kDeleteAll = 0, kClearStack = 1, kDeleteOne = 2, kCopyActive = 6 };

struct StackedPalette {
  Palette palette;
  bool simple = false;
};

struct ColourState {
  std::map<int32_t, Palette> palettes;
  std::vector<StackedPalette> stack;
  // The active palette is in the list under this ID, or else it is the simple one.
  std::optional<int32_t> active_id;
  Palette simple = *SimplePalette(kBlackAndWhite);
  // Where PopPalette files a palette. FileAndActivate does not move it: after SelectPalette(5),
  // monochrome mode can activate 0, yet a pop still goes to 5.
  int32_t selected_id = 0;
  int32_t control_id = 0;

  std::array<uint8_t, kPrimaries> components{};
  // Held as a colour, not an index, so editing or switching palettes leaves it as it is.
  ColourKey foreground = kBlack;
  ColourKey saved_foreground = kBlack;
  std::optional<ColourKey> registered_foreground;  // on this page
};

ColourState state;

bool IsSimpleActive() { return !state.active_id; }

bool FilePalette(int32_t id, const Palette& palette) {
  // A full list refuses new IDs but still lets an existing one be replaced.
  if (state.palettes.size() >= limits::kPalettes && !state.palettes.contains(id)) return false;
  state.palettes.insert_or_assign(id, palette);
  return true;
}

void FileAndActivate(int32_t id, const Palette& palette) {
  // Activating only what was filed keeps active_id on an existing entry; otherwise at() in
  // ActivePalette would throw.
  if (FilePalette(id, palette)) state.active_id = id;
}

void ActivateSimple(const Palette& palette) {
  state.simple = palette;
  state.active_id.reset();
}

void DeletePalette(int32_t id) {
  // Comes before the erase, so that active_id never names a palette that is gone.
  if (state.active_id == id) SetSimpleColour(kBlackAndWhite);
  state.palettes.erase(id);
}

}  // namespace

void ColourJobInit(bool colour_allowed, uint32_t max_output_bits, uint32_t min_cube_bits) {
  FreeColourState();
  // Such a host gets colour pages dithered.
  const bool too_shallow = max_output_bits < kPrimaries;
  SetColourOutput({
      .colour_allowed = colour_allowed && !too_shallow,
      .max_bits = static_cast<int32_t>(std::min<uint32_t>(max_output_bits, kDeepestOutputBits)),
      .min_cube_bits = static_cast<int32_t>(std::min<uint32_t>(min_cube_bits, kPrimaryBits)),
  });
}

void ColourPageReset() {
  FreePagePalette();
  ClearPageColours();
  state.registered_foreground.reset();
}

void FreeColourState() {
  ResetPalettes();
  ColourPageReset();
}

// Also empties registered_foreground, so the next CurrentColourKey registers again even in the
// middle of a page.
void ResetPalettes() { state = {}; }

void ConfigureImageData(Bytes data) {
  if (const std::optional<Palette> palette = ConfiguredPalette(data)) {
    // Replaces the active palette under its own ID; while the simple one is active, the new
    // palette goes under 0.
    FileAndActivate(state.active_id.value_or(0), *palette);
  }
}

void SetSimpleColour(int32_t code) {
  if (const std::optional<Palette> palette = SimplePalette(code)) ActivateSimple(*palette);
}

void SelectPalette(int32_t id) {
  if (state.palettes.contains(id)) state.active_id = state.selected_id = id;
}

void SetPaletteControlId(int32_t id) { state.control_id = id; }

void PaletteControl(uint32_t operation) {
  switch (operation) {
    case kDeleteAll:
      SetSimpleColour(kBlackAndWhite);
      state.palettes.clear();
      break;
    case kClearStack: state.stack.clear(); break;
    case kDeleteOne: DeletePalette(state.control_id); break;
    case kCopyActive: CopyActivePaletteTo(state.control_id); break;
    default: break;
  }
}

void CopyActivePaletteTo(int32_t id) { FilePalette(id, ActivePalette()); }

void PushPalette() {
  // A push onto a full stack is dropped, so the pop that matches it brings back an earlier
  // palette.
  if (state.stack.size() < limits::kPaletteStackDepth) state.stack.push_back({ActivePalette(), IsSimpleActive()});
}

void PopPalette() {
  if (state.stack.empty()) return;
  const StackedPalette& top = state.stack.back();
  if (top.simple) {
    ActivateSimple(top.palette);
  } else {
    FileAndActivate(state.selected_id, top.palette);
  }
  // Last, because `top` refers into the stack. The entry goes even when a full list refused its
  // palette.
  state.stack.pop_back();
}

void SetMonochromeMode(bool on) {
  ColourOutput output = GetColourOutput();
  output.monochrome_mode = on;
  SetColourOutput(output);
  // Turning the mode off changes just the output flag; the palette filed below stays active.
  if (!on) return;

  Palette palette = *ConfiguredPalette(kDefaultImageData);
  palette.entries[0] = kWhite;
  palette.entries[7] = kBlack;
  FileAndActivate(0, palette);
  state.components.fill(0xFF);
}

void SetColourComponent(uint32_t which, int32_t value) {
  if (!IsSimpleActive() && which < state.components.size()) state.components[which] = Saturate<uint8_t>(value);
}

void AssignColourIndex(int32_t index) {
  if (IsSimpleActive() || index < 0 || index >= std::ssize(state.simple.entries)) return;
  const auto [red, green, blue] = state.components;
  state.palettes.at(*state.active_id).entries[static_cast<size_t>(index)] = MakeColourKey(red, green, blue);
}

void SetForegroundColour(int32_t index) {
  const Palette& palette = ActivePalette();
  const auto entry = static_cast<uint32_t>(index);
  // A negative index wraps to a large unsigned one before the remainder: with 8 image entries, -1
  // becomes 4294967295 and picks entry 7.
  state.foreground = palette.entries[entry < palette.entries.size() ? entry : entry % palette.image_entries().size()];
}

ColourKey CurrentColourKey() {
  // An empty optional differs from every colour, so the first call after a page reset registers
  // even an unchanged foreground.
  if (state.registered_foreground != state.foreground) {
    state.registered_foreground = RegisterRgbColour(state.foreground);
  }
  return state.foreground;
}

void SaveForegroundState() { state.saved_foreground = state.foreground; }
void RestoreForegroundState() { state.foreground = state.saved_foreground; }

const Palette& ActivePalette() { return state.active_id ? state.palettes.at(*state.active_id) : state.simple; }

bool PaletteIsCmy() { return ActivePalette().space == ColourSpace::kDeviceCmy; }

bool HasPlanePerInk() { return IsSimpleActive() || ActivePalette().encoding == PixelEncoding::kDirectByPlane; }

std::optional<ImagePaletteId> RegisterImagePalette() {
  const Palette& palette = ActivePalette();
  // A simple palette counts as direct by its depth, one bit for each primary; black and white
  // takes the indexed path.
  const bool direct = IsSimpleActive() ? palette.bits == kPrimaries : palette.encoding == PixelEncoding::kDirectByPlane;
  if (direct) return RegisterDirectColour(1, PaletteIsCmy());
  return RegisterIndexedColours(palette.image_entries());
}

}  // namespace kvx
