/*
 * Keeps two label fonts and one character size that, once set, overrides the pitch and height of
 * both. Instructions only record attributes, an ID or a size and mark the selection with reselect.
 * The font is looked for when HpglRealizeLabelFont is called, and a selection that is unmarked and
 * faces the same way is activated without a new search. HpglApplyCharacterSize carries the size in
 * force into a selection, so it must run again whenever a font's request, the override or the
 * distance from P1 to P2 changes.
 */
#include "hpgl/label_fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "fonts/activation.h"
#include "hpgl/scaling.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

constexpr int32_t kRoman8 = 277;
constexpr int32_t kStickTypeface = 48;
constexpr int32_t kOutlineStyle = 0x20;
constexpr double kPlotterUnitsPerCentimetre = 400;
constexpr double kPointHundredthsPerInch = 7200;

// Numbered as by SD and AD.
enum Attribute : int32_t { kSymbolSet = 1, kSpacing, kPitch, kHeight, kPosture, kStrokeWeight, kTypeface };

// In the units of a font selection.
struct FontSize {
  int32_t pitch = 900;
  int32_t height = 1150;
};

// In 1/10000 of the distance from P1 to P2.
struct RelativeSize {
  int32_t width = 75;
  int32_t height = 150;
};

struct LabelFont {
  // The font's own pitch and height, kept apart from those in the selection so that they return
  // when an override is cancelled. It must stay declared before the selection, whose initialiser
  // reads it.
  FontSize requested;
  FontSelection selection{.symbol_set = kRoman8,
                          .pitch = requested.pitch,
                          .height = requested.height,
                          .typeface = kStickTypeface,
                          .select_by_id = SelectById::kCancelled};
};

struct LabelFonts {
  std::array<LabelFont, 2> by_role;
  HpglFontRole selected = HpglFontRole::kStandard;
  // Empty while each font uses its own size. An absolute size is stored already converted, a
  // relative one as given.
  std::variant<std::monostate, FontSize, RelativeSize> size;  // from SI or SR
};

LabelFonts fonts;

LabelFont& FontOf(HpglFontRole role) { return fonts.by_role[static_cast<size_t>(role)]; }

int32_t Hundredths(double value) { return Saturate(std::round(value * 100)); }

// Of a character cell in plotter units.
FontSize SizeOfCell(double width, double height) {
  return {Saturate(100 * kPlotterUnitsPerInch / std::max(width, 1.0)),
          Saturate(height * kPointHundredthsPerInch / kPlotterUnitsPerInch)};
}

FontSize SizeInForce(const LabelFont& font) {
  if (const auto* absolute = std::get_if<FontSize>(&fonts.size)) return *absolute;
  const auto* relative = std::get_if<RelativeSize>(&fonts.size);
  if (relative == nullptr) return font.requested;
  // Worked out from the diagonal at each call, so a relative size follows P1 and P2 only when the
  // sizes are applied again.
  return SizeOfCell(relative->width / 10000.0 * HpglDiagonal(), relative->height / 10000.0 * HpglDiagonal());
}

void HpglApplyCharacterSize(LabelFont& font) {
  const FontSize size = SizeInForce(font);
  font.selection.pitch = size.pitch;
  font.selection.height = size.height;
  font.selection.reselect = true;
}

void CancelFontId(FontSelection& selection) {
  selection.given &= ~MaskOf(FontCharacteristic::kFontId);
  selection.select_by_id = SelectById::kCancelled;
  selection.font_id = kNoFontId;
}

// Pitch and height go to the font's request, not its selection; HpglDefineFont then applies the
// size and marks the font for reselection. An unknown attribute is passed over with its value.
void SetAttribute(LabelFont& font, int32_t attribute, const HpglParameter& parameter) {
  FontSelection& selection = font.selection;
  const int32_t value = Saturate<int16_t>(HpglParamInt(parameter));
  switch (attribute) {
    case kSymbolSet: selection.symbol_set = value; break;
    case kSpacing: selection.spacing = value != 0 ? 1 : 0; break;
    case kPitch: font.requested.pitch = Hundredths(HpglParamReal(parameter)); break;
    case kHeight: font.requested.height = Hundredths(HpglParamReal(parameter)); break;
    case kPosture: selection.style = value != 0 ? 1 : 0; break;
    case kStrokeWeight: selection.stroke_weight = value; break;
    case kTypeface: selection.typeface = value; break;
    default: break;
  }
  // These four attributes end a selection by ID, while pitch, height and posture leave it in
  // force.
  if (attribute == kSymbolSet || attribute == kSpacing || attribute == kStrokeWeight || attribute == kTypeface) {
    CancelFontId(selection);
  }
}

bool RealizeById(FontSelection& selection) {
  if (selection.font_id < 0) return false;
  selection.select_by_id = SelectById::kYes;
  SelectFontById(selection, /*activate=*/true);
  // A failed ID is forgotten, so the search by characteristics that follows, and later ones, no
  // longer try it.
  if (!selection.realised) CancelFontId(selection);
  return selection.realised;
}

const FontSelection& Realize(FontSelection& selection, int32_t direction) {
  if (selection.realised && !selection.reselect && selection.direction == direction) {
    ActivateFont(selection);
    return selection;
  }
  // Set before either search, since both are given only the selection and must find the new
  // direction in it.
  selection.direction = direction;
  if (!RealizeById(selection)) SelectFontByCharacteristics(selection);
  selection.reselect = false;
  return selection;
}

}  // namespace

void HpglResetLabelFonts() { fonts = {}; }

void HpglApplyCharacterSizes() { std::ranges::for_each(fonts.by_role, HpglApplyCharacterSize); }

void HpglReselectLabelFonts() {
  for (LabelFont& font : fonts.by_role) font.selection.reselect = true;
}

FontSelection HpglRealizeLabelFont(int32_t direction, bool outlined) {
  FontSelection& selection = FontOf(fonts.selected).selection;
  if (!outlined || (selection.style & kOutlineStyle) != 0) return Realize(selection, direction);
  // The outline is added to a copy, so the stored font keeps its style, its ID and its realised
  // state for labels that are not outlined. The copy is searched for anew each time, by
  // characteristics.
  FontSelection outline = selection;
  outline.style |= kOutlineStyle;
  outline.reselect = true;
  CancelFontId(outline);
  return Realize(outline, direction);
}

void HpglSelectFont(HpglFontRole role) { fonts.selected = role; }

void HpglDefineFont(const HpglParameters& parameters, HpglFontRole role) {
  LabelFont& font = FontOf(role);
  if (parameters.empty()) font = {};
  // Attributes come in pairs of number and value; a last number without a value is ignored.
  for (size_t i = 0; i + 1 < parameters.size(); i += 2) SetAttribute(font, parameters.Int(i), parameters[i + 1]);
  // Needed even when no size was given: it marks the font for reselection, and keeps an SI or SR
  // size in force over a new pitch or height.
  HpglApplyCharacterSize(font);
}

void HpglSelectFontId(const HpglParameters& parameters) {
  if (parameters.empty()) return;
  FontSelection& selection = FontOf(HpglFontRole::kStandard).selection;
  selection.font_id = Saturate<int16_t>(parameters.Int(0));
  selection.given |= MaskOf(FontCharacteristic::kFontId);
  selection.reselect = true;
}

void HpglSetAbsoluteSize(const HpglParameters& parameters) {
  // Two numbers set a size in centimetres and none gives each font back its own; with another
  // count the old size stays.
  if (parameters.size() == 2) {
    const HpglPoint cell = kPlotterUnitsPerCentimetre * parameters.PointAt(0);
    fonts.size = SizeOfCell(cell.x, cell.y);
  } else if (parameters.empty()) {
    fonts.size = std::monostate{};
  } else {
    return;
  }
  HpglApplyCharacterSizes();
}

void HpglSetRelativeSize(const HpglParameters& parameters) {
  if (!parameters.empty() && parameters.size() != 2) return;
  fonts.size = parameters.empty() ? RelativeSize{}
                                  : RelativeSize{Hundredths(parameters.Real(0)), Hundredths(parameters.Real(1))};
  HpglApplyCharacterSizes();
}

}  // namespace kvx
