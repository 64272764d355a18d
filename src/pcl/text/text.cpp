/*
 * Sets characters in runs at the cursor and moves the cursor for the control codes. PclPrintChar
 * realises the font, assembles a code from one or two bytes, measures it, adds it to the open run
 * or ends that run, and advances the cursor even if nothing was drawn. The shared `state` carries
 * the open run, a waiting first byte, the margin overflow and the backspace distances from one
 * call to the next. Codes that move the cursor close the run before they do so.
 */
#include "pcl/text/text.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "job/soft_font.h"
#include "pcl/cursor.h"
#include "pcl/environment.h"
#include "pcl/graphics/raster_commands.h"
#include "pcl/macros.h"
#include "pcl/page_end.h"
#include "pcl/text/font_commands.h"
#include "pcl/text/underline.h"
#include "render/objects/text_metrics.h"
#include "render/objects/text_run.h"

namespace kvx {
namespace {

constexpr uint8_t kShiftOut = 14;
constexpr uint8_t kShiftIn = 15;
constexpr uint16_t kSubstitute = 26;
constexpr int32_t kColumnsPerTab = 8;

// The bits of the line termination mode.
constexpr int32_t kReturnFeeds = 1;
constexpr int32_t kFeedReturns = 2;

// The text parsing methods that have two-byte codes.
constexpr int32_t kTwoBytesFrom33 = 21;
constexpr int32_t kTwoBytesInRanges = 31;
constexpr int32_t kTwoBytesFrom128 = 38;

// The first backspace takes back the last character, further ones the widest of the run.
struct Advances {
  int32_t last = 0;
  int32_t widest = 0;
  bool backspaced = false;
};

struct TextState {
  bool run_open = false;
  bool margin_overflow = false;
  Advances advances;
  std::optional<uint8_t> lead_byte;
};

TextState state;

// Under method 31, for example, 130 starts a pair and 200 is a character by itself.
bool StartsTwoByteCode(uint8_t byte) {
  switch (Environment().fonts.text_parsing_method) {
    case kTwoBytesFrom33: return byte >= 33;
    case kTwoBytesInRanges: return (byte >= 129 && byte <= 159) || (byte >= 224 && byte <= 252);
    case kTwoBytesFrom128: return byte >= 128;
    default: return false;
  }
}

// The method is checked as well, because it is kept in the environment and the waiting byte is
// not.
bool AwaitsSecondByte() { return state.lead_byte && Environment().fonts.text_parsing_method != 0; }

// Nothing for the first byte of two.
std::optional<uint16_t> AssembleCode(uint8_t byte) {
  if (AwaitsSecondByte()) {
    // The first byte is the high one: 0x88 and then 0x9F give 0x889F. Taking it out also ends the
    // wait.
    const auto code = static_cast<uint16_t>(*std::exchange(state.lead_byte, std::nullopt) << 8 | byte);
    return IsTwoByteFont() ? code : MapCharCodeRange(code).value_or(code);
  }
  if (!StartsTwoByteCode(byte)) return byte;
  state.lead_byte = byte;
  return std::nullopt;
}

// The right and bottom margins are outside this area, whereas InPrintableArea counts its edges as
// inside.
bool InTextArea(Point point) {
  const Margins& area = Environment().margins;
  return point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
}

bool InPrintableArea(Point point) {
  const Edges& area = GetPageGeometry().printable;
  return point.x >= area.left && point.x <= area.right && point.y >= area.top && point.y <= area.bottom;
}

// Whether a character that spans the two points goes on the page.
bool Place(Point from, Point to) {
  // A character that starts inside the text area is placed even if it crosses the margin. With the
  // right margin at 100, one from 90 to 100 is drawn, but its end counts as outside and so the
  // next one is dropped.
  if (!InTextArea(from)) return !state.margin_overflow && (InPrintableArea(from) || InPrintableArea(to));
  state.margin_overflow = !InTextArea(to);
  return true;
}

void AddToRun(uint16_t code, CharAdvance advance, Point next) {
  // White or unprintable characters leave the page unmarked, which matters to FormFeed.
  if (!PclPageMarked() && Environment().fill.pattern.type != FillType::kWhite && IsCharPrintable(code)) PclMarkPage();
  if (!state.run_open || !CanExtendTextRun()) {
    BeginPclTextRun(PclGetCursorDevice(), PclGetTotalDirection(), ToInternalDots(Environment().spacing.hmi));
    state.run_open = GetCursor().used = true;
  }
  const Point end = CursorToDevice(next);
  AddTextChar(code, ToInternalDots(advance.distance), end);
  if (advance.needs_marker) AddTextPositionMarker(end);
}

// After advances of 30, 50 and 20, the first backspace goes back 20 and the next 50. The run is
// flushed and not ended, since ending it would clear these distances.
void Backspace() {
  PclFlushTextRun();
  Advances& advances = state.advances;
  const int32_t distance = advances.backspaced ? advances.widest : advances.last;
  const int32_t right_margin = Environment().margins.right;
  int32_t& x = GetCursor().position.x;
  // From beyond the right margin the cursor goes to the margin itself, whatever the distance.
  x = x > right_margin ? right_margin : std::max(x - distance, 0);
  advances.backspaced = true;
  advances.widest = std::max(advances.widest, advances.last);
}

void Tab() {
  PclEndTextRun();
  // The HMI may follow the font, so the font must be current before the tab width is worked out.
  PclRealizeCurrentFont();
  const int64_t tab = int64_t{Environment().spacing.hmi} * kColumnsPerTab;
  if (tab == 0) return;
  const Margins& margins = Environment().margins;
  int32_t& x = GetCursor().position.x;
  // With the left margin at 100 and an HMI of 10, stops are 80 apart. From 180, which is itself a
  // stop, the cursor goes on to 260.
  const int64_t stop = x < margins.left ? margins.left : margins.left + ((x - margins.left) / tab + 1) * tab;
  x = std::min(BoundLength(stop), margins.right);
  PclUnderlineStart();
}

void CarriageReturn() {
  GetCursor().position.x = Environment().margins.left;
  state.margin_overflow = false;
}

// A page without marks, overlay or forced blank duplex pages is not ejected; the cursor just goes
// home.
void FormFeed() {
  HomeCursor();
  const bool ejects_blank =
      Environment().page.duplex != Duplex::kSimplex && GetPageOverrides().eject_blank_duplex_pages;
  if (PclPageMarked() || ejects_blank || HasOverlay()) PclRequestPageEnd(PageEndAction::kEject);
}

void EndLine(uint8_t code) {
  PclEndTextRun();
  // The rule's length is taken from the cursor, so it must be drawn before the cursor moves.
  PclFlushUnderline();
  const int32_t termination = Environment().spacing.line_termination;
  // Mode 1 makes CR feed a line too, mode 2 makes LF and FF return too, and mode 3 does both.
  if (code == '\r' || (termination & kFeedReturns) != 0) CarriageReturn();
  if (code == '\f') {
    FormFeed();
  } else if (code == '\n' || (termination & kReturnFeeds) != 0) {
    PclLineFeed();
  }
}

}  // namespace

void ResetText() { state = {}; }

void PclPrintChar(uint8_t byte) {
  PclImplicitEndRaster();
  PclRealizeCurrentFont();
  PclUnderlineStart();
  const std::optional<uint16_t> code = AssembleCode(byte);
  if (!code) return;

  const CharAdvance advance = GetCharAdvance(*code, Environment().spacing.hmi);
  state.advances = {.last = advance.distance, .widest = std::max(state.advances.widest, advance.distance)};
  Point& position = GetCursor().position;
  const Point next = {BoundLength(int64_t{position.x} + advance.distance), position.y};

  // Codes 0 and 26 count only if the font can print them.
  const bool printable = (*code != 0 && *code != kSubstitute) || IsCharPrintable(*code);
  if (Place(position, next) && printable) {
    AddToRun(*code, advance, next);
  } else {
    PclEndTextRun();
  }
  // Moved last, because AddToRun opens a new run at the cursor's old position.
  position = next;
}

void PclControlCode(uint8_t code) {
  // Here the byte is the second half of a character and not a control code.
  if (AwaitsSecondByte()) return PclPrintChar(code);
  PclImplicitEndRaster();
  switch (code) {
    case '\b': Backspace(); break;
    case '\t': Tab(); break;
    case kShiftOut: PclSetFontShift(FontSlot::kSecondary); break;
    case kShiftIn: PclSetFontShift(FontSlot::kPrimary); break;
    default: EndLine(code);
  }
}

void PclEndTextRun() {
  // Tested before the flush, which marks the run as closed.
  if (state.run_open) state.advances = {};
  PclFlushTextRun();
}

void PclFlushTextRun() {
  if (std::exchange(state.run_open, false)) FlushPendingText();
}

void ContinueTextRunAtCursor() {
  if (state.run_open) AddTextPositionMarker(PclGetCursorDevice());
}

void PclSetLineTermination(int32_t mode) {
  if (mode <= (kReturnFeeds | kFeedReturns)) Environment().spacing.line_termination = mode;
}

// A waiting first byte is dropped even if the method is unknown and the old one stays. Methods 0
// and 1 both mean single bytes.
void PclSetTextParsingMethod(int32_t method) {
  state.lead_byte.reset();
  if (method <= 1) {
    Environment().fonts.text_parsing_method = 0;
  } else if (method == kTwoBytesFrom33 || method == kTwoBytesInRanges || method == kTwoBytesFrom128) {
    Environment().fonts.text_parsing_method = method;
  }
}

void SetLastCharacterAdvance(int32_t advance) { state.advances.last = advance; }

void SetMarginOverflow(bool overflow) { state.margin_overflow = overflow; }

}  // namespace kvx
