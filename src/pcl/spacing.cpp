/*
 * Converts spacing and margin commands to 1/7200 inch and keeps the results in Environment().
 * Margins are given in lines or columns, so their setters read the current VMI or HMI, but they
 * are stored as lengths and stay put when the spacing changes later. A margin that is taken also
 * sets a flag, by which the state writer knows to write it.
 */
#include "pcl/spacing.h"

#include <algorithm>

#include "pcl/cursor.h"
#include "pcl/environment.h"
#include "pcl/text/font_commands.h"
#include "pcl/text/text.h"
#include "runtime/hooks.h"

namespace kvx {
namespace {

constexpr int32_t kHmiUnit = kPclUnitsPerInch / 120;
constexpr int32_t kVmiUnitsPerInch = 48;
constexpr int32_t kCoarsestUnits = 96;
constexpr int32_t kDefaultBottomMargin = kPclUnitsPerInch / 2;

// The nearest count whose unit is a whole number of 1/7200 inch.
int32_t NearestUnitsOfMeasure(int32_t units) {
  // The clamp also keeps zero out of the division. For 1100 the unit is 6 with remainder 600; as
  // 500 < 600 it goes up to 7, and 7200 / 7 gives 1028. A tie keeps the smaller unit.
  units = std::clamp(units, kCoarsestUnits, kPclUnitsPerInch);
  const int32_t unit = kPclUnitsPerInch / units;
  const int32_t remainder = kPclUnitsPerInch % units;
  return kPclUnitsPerInch / (units - remainder < remainder ? unit + 1 : unit);
}

bool& MarginsSetFlag(bool horizontal) {
  Margins& margins = Environment().margins;
  // The flags belong to the page's axes, so in a sideways print direction a horizontal margin sets
  // page_y_set.
  return horizontal != IsSideways(Environment().print_direction) ? margins.page_x_set : margins.page_y_set;
}

void PullCursorTo(int32_t x) {
  PclEndTextRun();
  GetCursor().position.x = x;
}

// Each returns whether the margin was taken.

bool SetTopMargin(int32_t top) {
  // A new top margin also puts the bottom half an inch above the length limit, which discards an
  // earlier text length. The text length therefore has to be set after the top margin.
  const int32_t bottom = GetPageGeometry().length_limit - kDefaultBottomMargin;
  if (top < 0 || top > bottom) return false;
  Environment().margins.top = top;
  Environment().margins.bottom = bottom;
  HomeCursorIfUnused();
  return true;
}

bool SetTextLength(int32_t length) {
  Margins& margins = Environment().margins;
  if (length < 0 || margins.top + length > GetPageGeometry().length_limit) return false;
  margins.bottom = margins.top + length;
  return true;
}

bool SetLeftMargin(int32_t left) {
  if (left < 0 || left > Environment().margins.right) return false;
  Environment().margins.left = left;
  if (GetCursor().position.x < left) PullCursorTo(left);
  return true;
}

bool SetRightMargin(int32_t right) {
  if (right < Environment().margins.left) return false;
  // A margin beyond the page is cut to the limit, whereas one left of the left margin is refused.
  right = Environment().margins.right = std::min(right, GetPageGeometry().right_limit);
  if (GetCursor().position.x > right) PullCursorTo(right);
  return true;
}

bool SetVerticalMargin(Margin which, const EscapeValue& lines) {
  const int32_t vmi = Environment().spacing.vmi;
  // Without a line height, lines have no length, so the margin stays as it was.
  if (vmi == 0) return false;
  const int32_t length = EscapeValueScaled(vmi, lines);
  return which == Margin::kTop ? SetTopMargin(length) : SetTextLength(length);
}

bool SetHorizontalMargin(Margin which, EscapeValue columns) {
  // The font comes first, because the HMI may follow it. For the right margin one column is added:
  // column 79 at an HMI of 720 gives 80 * 720 = 57600. The sum is made in 64 bits, so the largest
  // integer saturates instead of overflowing.
  PclRealizeCurrentFont();
  const int32_t hmi = Environment().spacing.exact_hmi;
  if (which == Margin::kLeft) return SetLeftMargin(EscapeValueScaled(hmi, columns));
  // The right margin lies at the far edge of its column.
  columns.integer = Saturate(int64_t{columns.integer} + 1);
  return SetRightMargin(EscapeValueScaled(hmi, columns));
}

}  // namespace

void PclSetHmi(const EscapeValue& value) {
  PclEndTextRun();
  Environment().spacing.hmi_follows_font = false;
  ApplyHmi(EscapeValueScaled(kHmiUnit, value));
  SetLastCharacterAdvance(Environment().spacing.hmi);
}

void ApplyHmi(int32_t exact_hmi) {
  Spacing& spacing = Environment().spacing;
  spacing.exact_hmi = exact_hmi;
  // On the dot grid hmi is rounded to whole internal dots, while exact_hmi keeps the value that
  // column margins are computed from.
  spacing.hmi = GetPageOverrides().hmi_on_dot_grid ? ToInternalDots(exact_hmi) * kPclUnitsPerInternalDot : exact_hmi;
}

void PclSetVmi(const EscapeValue& value) {
  Environment().spacing.vmi = EscapeValueScaled(kPclUnitsPerInch / kVmiUnitsPerInch, value);
  HomeCursorIfUnused();
}

void PclSetLinesPerInch(int32_t lines) {
  // Zero is handled before the remainder, which would divide by it. Otherwise only divisors of 48
  // are taken: 6 lines give a VMI of 8, or 1200 units, and 5 is ignored.
  if (lines == 0) {
    Environment().spacing.vmi = 0;
  } else if (kVmiUnitsPerInch % lines == 0) {
    PclSetVmi({.integer = kVmiUnitsPerInch / lines});
  }
}

void PclSetUnitOfMeasure(int32_t units_per_inch) {
  // The hook gets the count as it was requested, before rounding.
  PageNoteHook(PageNote::kUnitOfMeasure, units_per_inch);
  if (units_per_inch == 300) PageNoteHook(PageNote::kUnitsAre300, 1);
  if (units_per_inch == 600) PageNoteHook(PageNote::kUnitsAre600, 1);
  Environment().spacing.units_of_measure = NearestUnitsOfMeasure(units_per_inch);
}

int32_t PclGetUnitsOfMeasure() { return Environment().spacing.units_of_measure; }

void PclSetPerforationSkip(int32_t on) {
  // Zero and negative values switch the skip off; values above 1 change nothing.
  if (on <= 1) Environment().spacing.perforation_skip = on == 1;
}

void PclSetMargin(Margin which, const EscapeValue& value) {
  const bool horizontal = which == Margin::kLeft || which == Margin::kRight;
  if (horizontal ? SetHorizontalMargin(which, value) : SetVerticalMargin(which, value)) {
    MarginsSetFlag(horizontal) = true;
  }
}

void PclClearHorizontalMargins() {
  Environment().margins.left = 0;
  Environment().margins.right = GetPageGeometry().right_limit;
  MarginsSetFlag(true) = false;
}

}  // namespace kvx
