/*
 * Maps two-letter instructions to the functions that carry them out, and feeds them their
 * parameters. A caller begins an instruction, adds parameters one at a time and ends it;
 * `dispatch` holds the table entry and the numbers between these calls. An entry with a group runs
 * whenever that many numbers are in, while one without runs once at the end. Instructions that the
 * table lacks are passed over along with their parameters.
 */
#include "hpgl/instructions.h"

#include <array>
#include <string_view>
#include <utility>

#include "hpgl/brushes.h"
#include "hpgl/defaults.h"
#include "hpgl/label_fonts.h"
#include "hpgl/labels.h"
#include "hpgl/pen_motion.h"
#include "hpgl/pens.h"
#include "hpgl/polygon.h"
#include "hpgl/raster_fill.h"
#include "hpgl/scaling.h"
#include "hpgl/shapes.h"
#include "hpgl/soft_clip.h"

namespace kvx {
namespace {

struct HpglInstructionEntry {
  std::string_view mnemonic;
  void (*run)(const HpglParameters&) = nullptr;
  // Lists of any length are run as they arrive, this many numbers at a time. 0 runs once, at the end, on them all.
  size_t group = 0;
  // Run before the first parameter, even when none follow: PD without numbers still calls
  // HpglPenDown.
  void (*begin)() = nullptr;
  void (*end)() = nullptr;
};

constexpr bool kAbsolute = false;
constexpr bool kRelative = true;

// These give operations the form of a table entry.

template <auto kOperation, auto... kArguments>
void Call(const HpglParameters&) {
  // The parameters are dropped, so IN with numbers does the same as IN without.
  kOperation(kArguments...);
}

template <auto kOperation, auto kArgument>
auto With(const HpglParameters& parameters) {
  return kOperation(parameters, kArgument);
}

template <auto kFigure>
void Edge(const HpglParameters& parameters) {
  // The figure's result decides whether anything is drawn. EA nests two templates: With passes
  // kAbsolute to HpglRectangle, and Edge draws the outline if that returned true.
  if (kFigure(parameters)) HpglEdgePolygon();
}

template <auto kFigure>
void Fill(const HpglParameters& parameters) {
  if (kFigure(parameters)) HpglFillPolygon();
}

void PlotAbsolute() { HpglSetRelative(false); }
void PlotRelative() { HpglSetRelative(true); }
// The mode is looked up for each pair, because PU and PD have none of their own in the table and
// follow the one in force.
void HpglPlotPoint(const HpglParameters& pair) { HpglMoveTo(pair.PointAt(0), HpglGetPenState().relative); }
void SelectPen(const HpglParameters& parameters) { HpglSelectPen(parameters.Int(0)); }
void Ignore(const HpglParameters&) {}

void StepPolygon(const HpglParameters& parameters) {
  const auto step = static_cast<HpglPolygonStep>(parameters.Int(0));
  if (step >= HpglPolygonStep::kBegin && step <= HpglPolygonStep::kEnd) HpglPolygonMode(step);
}

// Mnemonics must be two capital letters, because they index kEntryBySlot. If two entries shared
// one, the later would win.
constexpr HpglInstructionEntry kHpglInstructionTable[] = {
    // Configuration.
    {"IN", Call<HpglInitialize>},
    {"DF", Call<HpglSetDefaults>},
    {"IP", HpglInputPoints},
    {"IR", HpglInputRelativePoints},
    {"SC", HpglScale},
    {"RO", HpglRotate},
    {"IW", HpglInputWindow},

    // Pens, lines and fills.
    {"NP", HpglSetPenCount},
    {"SP", SelectPen},
    {"PC", HpglSetPenColour},
    {"WU", HpglSetWidthUnit},
    {"PW", HpglSetPenWidth},
    {"SV", HpglSetScreenedVectors},
    {"FT", HpglSetFillType},
    {"RF", HpglContinueRasterFill, 1, HpglBeginRasterFill, HpglEndRasterFill},
    {"TR", HpglSetTransparency},
    {"MC", HpglSetMergeControl},

    // Vectors.
    {"PA", HpglPlotPoint, 2, PlotAbsolute},
    {"PR", HpglPlotPoint, 2, PlotRelative},
    {"PU", HpglPlotPoint, 2, HpglPenUp},
    {"PD", HpglPlotPoint, 2, HpglPenDown},
    {"BZ", With<HpglBezier, kAbsolute>, 6, PlotAbsolute},
    {"BR", With<HpglBezier, kRelative>, 6, PlotRelative},
    {"AA", With<HpglArcCentred, kAbsolute>},
    {"AR", With<HpglArcCentred, kRelative>},
    {"AT", With<HpglArcThreePoint, kAbsolute>},
    {"RT", With<HpglArcThreePoint, kRelative>},
    {"CI", HpglCircle},

    // Polygons.
    {"PM", StepPolygon},
    {"EP", Call<HpglEdgePolygon>},
    {"FP", Call<HpglFillPolygon>},
    {"EA", Edge<With<HpglRectangle, kAbsolute>>},
    {"ER", Edge<With<HpglRectangle, kRelative>>},
    {"RA", Fill<With<HpglRectangle, kAbsolute>>},
    {"RR", Fill<With<HpglRectangle, kRelative>>},
    {"RQ", Fill<With<HpglRectangle, kRelative>>},
    {"EW", Edge<HpglWedge>},
    {"WG", Fill<HpglWedge>},

    // Labels.
    {"SD", With<HpglDefineFont, HpglFontRole::kStandard>},
    {"AD", With<HpglDefineFont, HpglFontRole::kAlternate>},
    {"SS", Call<HpglSelectFont, HpglFontRole::kStandard>},
    {"SA", Call<HpglSelectFont, HpglFontRole::kAlternate>},
    {"FI", HpglSelectFontId},
    {"SI", HpglSetAbsoluteSize},
    {"SR", HpglSetRelativeSize},
    {"CF", HpglSetCharacterFill},
    {"LO", HpglSetLabelOrigin},
    {"DI", With<HpglSetDirection, kAbsolute>},
    {"DR", With<HpglSetDirection, kRelative>},
    {"DV", Ignore},
};

constexpr size_t kLetters = 26;

// IN is 8 * 26 + 13 = 221. Both letters must be A to Z, or the slot belongs to another pair or
// lies outside the array.
constexpr size_t SlotOf(char first, char second) { return (first - 'A') * kLetters + (second - 'A'); }

// Built at compile time; a slot without an entry stays null.
constexpr auto kEntryBySlot = [] {
  std::array<const HpglInstructionEntry*, kLetters * kLetters> entries{};
  for (const auto& entry : kHpglInstructionTable) entries[SlotOf(entry.mnemonic[0], entry.mnemonic[1])] = &entry;
  return entries;
}();

struct Dispatch {
  const HpglInstructionEntry* entry = nullptr;
  HpglParameters parameters;
};

Dispatch dispatch;

}  // namespace

void HpglBeginInstruction(char first, char second) {
  const HpglInstructionEntry* entry = dispatch.entry = kEntryBySlot[SlotOf(first, second)];
  if (entry == nullptr) return;
  // Numbers left from the last instruction would otherwise join this one's.
  dispatch.parameters.Clear();
  HpglUserPositionFromPlotter();
  if (entry->begin != nullptr) entry->begin();
}

void HpglAddParameter(const HpglParameter& parameter) {
  if (dispatch.entry == nullptr) return;
  dispatch.parameters.Add(parameter);
  // PD 10,20,30 runs at the second number with (10, 20), and 30 starts a new group. A group of 0
  // matches nothing, as one number is already in.
  if (dispatch.parameters.size() != dispatch.entry->group) return;
  dispatch.entry->run(dispatch.parameters);
  dispatch.parameters.Clear();
}

void HpglEndInstruction() {
  // Cleared at once, so a second call for the same instruction does nothing.
  const HpglInstructionEntry* entry = std::exchange(dispatch.entry, nullptr);
  if (entry == nullptr) return;
  // For a grouped entry, an incomplete last group, such as the 30 in PD 10,20,30, is dropped.
  if (entry->group == 0) entry->run(dispatch.parameters);
  if (entry->end != nullptr) entry->end();
}

}  // namespace kvx
