/*
 * Holds the width, shade and colour of each pen, and which pen is selected. Widths are converted
 * to plotter units when they are set, so a later change of P1 and P2 does not alter them.
 * Instructions that change the selection or a pen's look mark the attributes as changed, so that
 * drawing takes them up.
 */
#include "hpgl/pens.h"

#include <algorithm>
#include <array>
#include <bit>

#include "hpgl/brushes.h"
#include "hpgl/pen_motion.h"
#include "hpgl/polygon.h"
#include "hpgl/scaling.h"
#include "hpgl/shading.h"
#include "hpgl/stroke.h"
#include "render/colour/colour.h"

namespace kvx {
namespace {

constexpr double kMillimetresPerPlotterUnit = 0.025;
constexpr double kDefaultWidthMillimetres = 0.35;
constexpr double kDefaultWidthsPerDiagonal = 1000;
constexpr int32_t kFewestPens = 2;
// Percentages of black for pens 0 to 7, repeated for higher numbers: pen 11 takes entry 3, which
// is 50, and so a grey of half intensity.
constexpr std::array<int32_t, 8> kDefaultShades = {0, 100, 90, 50, 20, 100, 70, 35};

struct Carousel {
  std::array<HpglPen, kHpglPens> pens;
  int32_t count = 8;
  int32_t selected = 1;
  bool relative_widths = false;
};

Carousel carousel;

void SetDefaultShade(int32_t number) {
  HpglPen& pen = carousel.pens[number];
  pen.shade = kDefaultShades[number % kDefaultShades.size()];
  const uint32_t grey = (100 - pen.shade) * kFullIntensity / 100;
  pen.colour = MakeColourKey(grey, grey, grey);
}

void HpglSetDefaultPenShades() {
  for (int32_t number = 0; number < kHpglPens; ++number) SetDefaultShade(number);
}

void SetColour(int32_t number, int32_t red, int32_t green, int32_t blue) {
  HpglPen& pen = carousel.pens[number];
  // Red weighs three parts in six, green two and blue one, so full red alone counts as half
  // intensity.
  pen.shade = ShadeOfIntensity((3 * red + 2 * green + blue) / 6);
  pen.colour = MakeColourKey(red, green, blue);
  // The three components must be in place before the index is assigned.
  SetColourComponent(0, red);
  SetColourComponent(1, green);
  SetColourComponent(2, blue);
  AssignColourIndex(number);
}

double DefaultWidth() {
  // A thousandth of the diagonal, or 0.35 mm, which is 14 plotter units.
  return carousel.relative_widths ? HpglDiagonal() / kDefaultWidthsPerDiagonal
                                  : kDefaultWidthMillimetres / kMillimetresPerPlotterUnit;
}

double WidthInPlotterUnits(double width) {
  // A relative width is a percentage of the diagonal; a metric one of 0.5 mm becomes 20 plotter
  // units.
  return carousel.relative_widths ? width / 100 * HpglDiagonal() : width / kMillimetresPerPlotterUnit;
}

void SetAllWidths(double width) {
  for (HpglPen& pen : carousel.pens) pen.width = width;
}

}  // namespace

void HpglResetPens() {
  carousel = {};
  HpglSetDefaultPenShades();
  // Comes after the carousel is reset, because the default width depends on its width unit.
  SetAllWidths(DefaultWidth());
}

const HpglPen& HpglPenAt(int32_t number) { return carousel.pens[number]; }

int32_t HpglSelectedPen() { return carousel.selected; }

void HpglSelectPen(int32_t number) {
  // Numbers past the last pen wrap round without reaching pen 0: with 8 pens, 8 becomes 1, 9
  // becomes 2 and 15 becomes 1 again. The count is never below 2, so the divisor is not zero.
  if (number >= carousel.count) number = (number - 1) % (carousel.count - 1) + 1;
  if (number < 0 || number == carousel.selected) return;
  // A line drawn so far keeps the pen it was begun with, even one that the new pen would draw alike.
  if (HpglGetPenState().down && !HpglInPolygonMode()) HpglFlushStroke();
  carousel.selected = number;
  HpglMarkAttributesChanged();
  HpglPenDownAgainIfDown();
}

void HpglSetWidthUnit(const HpglParameters& parameters) {
  carousel.relative_widths = parameters.Int(0) != 0;
  // Widths set in the old unit are not converted but replaced by the new unit's default.
  SetAllWidths(DefaultWidth());
  HpglMarkAttributesChanged();
}

void HpglSetPenWidth(const HpglParameters& parameters) {
  const double width = parameters.empty() ? DefaultWidth() : WidthInPlotterUnits(parameters.Real(0));
  const int32_t number = parameters.Int(1);
  if (!HpglIsPenNumber(number)) return;
  // Without a pen number the width goes to all pens.
  if (parameters.size() < 2) {
    SetAllWidths(width);
  } else {
    carousel.pens[number].width = width;
  }
  HpglMarkAttributesChanged();
}

void HpglSetPenCount(const HpglParameters& parameters) {
  const int32_t count = parameters.Int(0, kFewestPens);
  if (count < kFewestPens) return;
  // Rounded up to a power of two, so 5 becomes 8. The selected pen keeps its number.
  carousel.count = static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(std::min(count, kHpglPens))));
}

void HpglSetPenColour(const HpglParameters& parameters) {
  const int32_t number = parameters.Int(0);
  if (!HpglIsPenNumber(number)) return;
  const auto primary = [&](size_t index) { return HpglParamIntClamped(parameters[index], 0, kFullIntensity); };
  // No numbers reset all pens and one resets that pen. Two or three are ignored as an incomplete
  // colour, so the primaries are read only when all three are present.
  switch (parameters.size()) {
    case 0: HpglSetDefaultPenShades(); break;
    case 1: SetDefaultShade(number); break;
    case 2:
    case 3: return;
    default: SetColour(number, primary(1), primary(2), primary(3)); break;
  }
  HpglMarkAttributesChanged();
}

}  // namespace kvx
