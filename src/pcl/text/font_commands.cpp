/*
 * Records the font requests of a job in the two selections of the environment and turns the active
 * one into a real font on demand. A setter stores its value and, if that changed anything, flags
 * the selection and marks the shared `current` record stale. PclRealizeCurrentFont acts on both
 * marks: it searches for a font or activates the one already found, then refreshes the HMI and the
 * underline distance. CurrentUnderlineDistance therefore gives the active font's value only after
 * that call.
 */
#include "pcl/text/font_commands.h"

#include <algorithm>
#include <utility>

#include "fonts/activation.h"
#include "fonts/typefaces.h"
#include "pcl/spacing.h"
#include "pcl/text/text.h"
#include "runtime/log.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

constexpr int32_t kHundredths = 100;
// In hundredths, like the stored heights, so the limit is 999.75.
constexpr int32_t kMaxHeight = 99975;
constexpr int32_t kMaxStyle = 32767;
constexpr int32_t kMaxWeight = 7;
constexpr int32_t kMaxTypeface = 65535;
constexpr int32_t kMaxFontId = 32767;

struct PitchMode {
  int32_t mode;
  EscapeValue pitch;
  EscapeValue height;
  bool keeps_fraction;  // only the integers are replaced: ESC&k0.5S gives pitch 10.5 and height 12.5
};

constexpr PitchMode kPitchModes[] = {
    {0, {.integer = 10}, {.integer = 12}, true},
    {2, {.integer = 16, .fraction = 66, .scale = 100}, {.integer = 8, .fraction = 5, .scale = 100}, false},
    {4, {.integer = 12}, {.integer = 10}, true},
};

// `stale` is separate from a selection's `reselect`: after a font shift, the font found earlier
// may still serve and only has to be activated.
struct CurrentFont {
  bool stale = true;  // whether the active selection has yet to be made the font layer's current font
  int32_t underline_distance = 0;
};

CurrentFont current;

// The functions that follow return whether they changed the selection.

bool Store(int32_t& field, int32_t value) { return std::exchange(field, value) != value; }

// True only if an ID was in force, so callers can tell whether dropping it changed the selection.
bool ForgetFontId(FontSelection& selection) {
  selection.given &= ~MaskOf(FontCharacteristic::kFontId);
  return Store(selection.font_id, kNoFontId);
}

bool CancelSelectionById(FontSelection& selection) {
  selection.select_by_id = SelectById::kCancelled;
  return ForgetFontId(selection);
}

// Only a new value drops the font ID. Repeating the present spacing or stroke weight leaves a
// selection by ID in force.
bool StoreAndCancelId(FontSelection& selection, int32_t& field, int32_t value) {
  if (!Store(field, value)) return false;
  CancelSelectionById(selection);
  return true;
}

// Unlike StoreAndCancelId, this drops the ID even when the typeface is the same, and losing the ID
// counts as a change by itself.
bool StoreTypeface(FontSelection& selection, int32_t typeface) {
  const bool had_id = CancelSelectionById(selection);
  return Store(selection.typeface, typeface) || had_id;
}

// The ID replaces the whole set of given characteristics. It reports a change even for the same
// ID, so the font is looked up again.
bool StoreFontId(FontSelection& selection, int32_t id) {
  selection.given = MaskOf(FontCharacteristic::kFontId);
  selection.font_id = id;
  selection.select_by_id = SelectById::kYes;
  return true;
}

// Values out of range are either refused or limited, depending on the characteristic. A height of
// 1000 is 100000 hundredths and is refused, while a style of 40000 becomes 32767 and a stroke
// weight of -9 becomes -7.
bool StoreCharacteristic(FontSelection& selection, FontCharacteristic which, const EscapeValue& value) {
  const int32_t whole = value.SignedInteger();
  const int32_t hundredths = EscapeValueScaled(kHundredths, value);
  switch (which) {
    case FontCharacteristic::kSymbolSet: return Store(selection.symbol_set, whole);
    case FontCharacteristic::kSpacing:
      return (whole == 0 || whole == 1) && StoreAndCancelId(selection, selection.spacing, whole);
    case FontCharacteristic::kPitch: return hundredths >= 0 && Store(selection.pitch, hundredths);
    case FontCharacteristic::kHeight:
      return hundredths >= 0 && hundredths <= kMaxHeight && Store(selection.height, hundredths);
    case FontCharacteristic::kStyle: return whole >= 0 && Store(selection.style, std::min(whole, kMaxStyle));
    case FontCharacteristic::kStrokeWeight:
      return StoreAndCancelId(selection, selection.stroke_weight, std::clamp(whole, -kMaxWeight, kMaxWeight));
    case FontCharacteristic::kTypeface: return whole >= 0 && StoreTypeface(selection, std::min(whole, kMaxTypeface));
    case FontCharacteristic::kFontId: return whole >= 0 && whole <= kMaxFontId && StoreFontId(selection, whole);
  }
  return false;
}

// The selection is compared by address, so it must be the one in the environment and not a copy.
// The inactive one only keeps its flag, which is acted on once a shift makes it active.
void MarkForReselection(FontSelection& selection) {
  selection.reselect = true;
  if (&selection == &Environment().fonts.Active()) RequestFontReselection();
}

// By its ID if it has one that names a font, else by its characteristics.
void Realize(FontSelection& selection) {
  // Cleared first, because the flag is how the search by ID tells whether it found a font.
  selection.realised = false;
  if (selection.font_id != kNoFontId) {
    selection.select_by_id = SelectById::kYes;
    SelectFontById(selection, true);
    // An ID that names no font is dropped, and the search goes on by characteristics.
    if (!selection.realised) ForgetFontId(selection);
  }
  if (!selection.realised) SelectFontByCharacteristics(selection);
  selection.reselect = false;
}

FontHandle PclGetSelectedFont() {
  PclRealizeCurrentFont();
  return Environment().fonts.Active().handle;
}

}  // namespace

// The characteristic is noted as given even if its value is refused or unchanged. Only a real
// change makes the HMI follow the font again, so repeating a value leaves an HMI set by other
// means alone.
void PclSetFontCharacteristic(FontSlot slot, FontCharacteristic which, const EscapeValue& value) {
  FontSelection& selection = Environment().fonts[slot];
  selection.given |= MaskOf(which);
  if (!StoreCharacteristic(selection, which, value)) return;
  Environment().spacing.hmi_follows_font = true;
  MarkForReselection(selection);
}

// For the inactive slot nothing more is needed, since PclSetFontShift asks for reselection when it
// becomes active.
void PclSelectDefaultFont(FontSlot slot) {
  Environment().fonts[slot] = PclResetFontSelection();
  if (slot != Environment().fonts.shift) return;
  Environment().spacing.hmi_follows_font = true;
  RequestFontReselection();
}

FontSelection PclResetFontSelection() {
  return {.symbol_set = GetDefaultSymbolSet(),
          .pitch = GetDefaultPitch(),
          .height = GetDefaultHeight(),
          .style = GetDefaultStyle(),
          .stroke_weight = GetDefaultStrokeWeight(),
          .typeface = GetDefaultTypeface(),
          .direction = PclGetTotalDirection()};
}

void PclSetPitchMode(const EscapeValue& mode) {
  const PitchMode* row = std::ranges::find(kPitchModes, mode.integer, &PitchMode::mode);
  if (row == std::end(kPitchModes)) return LogWarning("Bad font pitch value");
  // The sign stays with the values, so a negative mode sets neither.
  EscapeValue pitch = row->pitch;
  EscapeValue height = row->height;
  pitch.sign = height.sign = mode.sign;
  if (row->keeps_fraction) {
    pitch.fraction = height.fraction = mode.fraction;
    pitch.scale = height.scale = mode.scale;
  }
  for (const FontSlot slot : {FontSlot::kPrimary, FontSlot::kSecondary}) {
    PclSetFontCharacteristic(slot, FontCharacteristic::kPitch, pitch);
    PclSetFontCharacteristic(slot, FontCharacteristic::kHeight, height);
  }
}

// Shifting to the slot already in use costs nothing: the run stays open and the font stays
// current.
void PclSetFontShift(FontSlot slot) {
  if (std::exchange(Environment().fonts.shift, slot) != slot) RequestFontReselection();
}

// The text run has to end first, because its characters were set in the old font. The HMI and
// underline distance are read last, since they come from the selection just realised.
void PclRealizeCurrentFont() {
  if (!current.stale) return;
  PclEndTextRun();
  FontSelection& selection = Environment().fonts.Active();
  if (selection.reselect) {
    Realize(selection);
  } else {
    // Found earlier and not changed since, so no new search is needed.
    ActivateFont(selection);
  }
  if (Environment().spacing.hmi_follows_font) ApplyHmi(BoundLength(selection.hmi));
  current = {.stale = false, .underline_distance = BoundLength(selection.underline_distance)};
}

int32_t CurrentUnderlineDistance() { return current.underline_distance; }

// Leaves the selection's `reselect` flag alone, so by itself this leads to an activation and not
// to a search.
void RequestFontReselection() { current.stale = true; }

void ReselectBothFonts() {
  for (FontSelection& selection : Environment().fonts.selections) MarkForReselection(selection);
}

// A selection is flagged only if its stored direction differs from the new one, so a turn that
// changes nothing keeps both fonts.
void TurnFontSelections() {
  for (FontSelection& selection : Environment().fonts.selections) {
    if (Store(selection.direction, PclGetTotalDirection())) MarkForReselection(selection);
  }
}

FontDescription BuildFontRequestFromSelection() {
  constexpr int32_t kSmallestDecipoints = 10;
  // A copy, so that realising it here leaves the environment's selection as it was.
  FontSelection selection = Environment().fonts.Active();
  RealizeFontSelection(selection, false, false);
  // Pitch is in hundredths of a character per inch: 1000 gives a tenth of the resolution as the
  // width. Zero is kept apart to avoid a division by zero.
  const int32_t width = selection.pitch == 0 ? 0 : MulDivRoundSigned(kInternalResolution, kHundredths, selection.pitch);
  // Hundredths of a point become decipoints: a height of 1200 gives 120, while 50 would give 5 and
  // is raised to 10.
  return {.font_id = static_cast<uint16_t>(selection.font_id),
          .symbol_set = static_cast<uint16_t>(selection.symbol_set),
          .width_dots = Saturate<uint16_t>(width),
          .height_decipoints = Saturate<uint16_t>(std::max(selection.height / 10, kSmallestDecipoints)),
          .quadrant = static_cast<uint8_t>(ReverseTurns(Environment().print_direction)),
          .spacing = static_cast<uint8_t>(selection.spacing),
          .style = static_cast<uint8_t>(selection.style),
          .stroke_weight = static_cast<int8_t>(selection.stroke_weight),
          .engine_typeface = static_cast<uint16_t>(MapTypefaceNumber(selection.typeface))};
}

void PclSetFontId(int32_t id) {
  Environment().fonts.font_id = id;
  SetDownloadFontId(id);
}

void PclSetCharacterCode(int32_t code) {
  Environment().fonts.character_code = code;
  SetDownloadCharCode(code);
}

void PclSetSymbolSetIdCode(int32_t id) { Environment().fonts.symbol_set_id = id; }

// Only assigning an ID needs the selected font, so the other operations do not set off a font
// search. The change that comes back flags the selections it touches.
void PclFontControl(int32_t operation) {
  const auto wanted = static_cast<FontOperation>(operation);
  PclFontIdChanged(FontControl(wanted, wanted == FontOperation::kAssignId ? PclGetSelectedFont() : kNoFont));
}

void PclFontIdChanged(const FontChange& change) {
  for (FontSelection& selection : Environment().fonts.selections) {
    if (change.Affects(selection)) MarkForReselection(selection);
  }
}

}  // namespace kvx
