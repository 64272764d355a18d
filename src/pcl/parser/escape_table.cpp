#include "pcl/parser/escape_table.h"

#include <algorithm>
#include <array>

#include "page/records.h"
#include "pcl/cursor.h"
#include "pcl/graphics/fills.h"
#include "pcl/graphics/hpgl_mode.h"
#include "pcl/graphics/raster_commands.h"
#include "pcl/macros.h"
#include "pcl/page_setup.h"
#include "pcl/parser/byte_loop.h"
#include "pcl/reset.h"
#include "pcl/spacing.h"
#include "pcl/text/font_commands.h"
#include "pcl/text/text.h"
#include "pcl/text/underline.h"
#include "render/colour/colour.h"
#include "render/patterns/patterns.h"
#include "runtime/log.h"
#include "runtime/text.h"

namespace kvx {
namespace {

using enum FontCharacteristic;
using enum FontSlot;
using enum Measure;

// Handlers that only pass the call on: with nothing, its unsigned integer, or its whole value after fixed arguments.

template <auto kOperation, auto... kArguments>
void Plain(const EscapeCall& /*call*/) {
  kOperation(kArguments...);
}

template <auto kOperation>
void Integer(const EscapeCall& call) {
  kOperation(call.value.integer);
}

template <auto kOperation, auto... kArguments>
void Value(const EscapeCall& call) {
  kOperation(kArguments..., call.value);
}

void Ignore(const EscapeCall& /*call*/) {}

// What a handler keeps for a later one. A reset, or the end of a called macro, leaves it.
struct HandlerState {
  int32_t symbol_set_id_code = 0;  // the ID that ESC ( f # W defines a symbol set under
};

HandlerState handlers;

// Lets a name stand in a template argument.
struct CommandName {
  template <size_t kLength>
  constexpr CommandName(const char (&name)[kLength]) {
    std::copy_n(name, kLength, text);
  }

  char text[24] = {};
};

template <CommandName kName>
void Unsupported(const EscapeCall& /*call*/) {
  LogWarning(Format("%s not supported", kName.text));
}

void FreeSpace(const EscapeCall& /*call*/) { LogWarning("Free space escape is not supported."); }

void UniversalExit(const EscapeCall& call) {
  if (call.value.SignedInteger() != -12345) return;
  const bool inside_overlay = IsOverlayRunning();
  PclResetOrUel();
  if (IsOverlayRunning() && !inside_overlay) {
    EnterPjlModeAfterPage();
  } else {
    EnterPjlMode();
  }
}

void ControlMacro(const EscapeCall& call) { PclMacroControl(static_cast<MacroControl>(call.value.integer)); }

void PrintTransparently(const EscapeCall& call) {
  for (const uint8_t byte : call.data) PclPrintChar(byte);
}

template <FontSlot kSlot>
void SelectSymbolSet(const EscapeCall& call) {
  const int32_t symbol_set = Saturate(int64_t{call.value.integer} * 32 + (call.terminator - '@'));
  PclSetFontCharacteristic(kSlot, kSymbolSet, {.integer = symbol_set});
}

template <FontChange (*kDownload)(Bytes)>
void DownloadFontData(const EscapeCall& call) {
  if (std::ssize(call.data) < call.value.integer) return LogError("Error reading file");
  PclFontIdChanged(kDownload(call.data));
}

void RememberSymbolSetIdCode(const EscapeCall& call) {
  handlers.symbol_set_id_code = call.value.integer;
  PclSetSymbolSetIdCode(call.value.integer);
}

void DefineSymbolSet(const EscapeCall& call) { DownloadSymbolSet(handlers.symbol_set_id_code, call.data); }

void DefinePattern(const EscapeCall& call) { DefinePclUserPattern(call.data, Environment().fill.pattern.id); }

void TransferRaster(const EscapeCall& call) { PclTransferRasterData(call.data, call.terminator == 'V'); }

void SelectForeground(const EscapeCall& call) {
  if (!CurrentJob().colour_allowed) return;
  PclEndTextRun();
  SetForegroundColour(call.value.integer);
}

void PushOrPopPalette(const EscapeCall& call) {
  if (call.value.integer == 0) PushPalette();
  if (call.value.integer == 1) PopPalette();
}

void SelectSimpleColour(const EscapeCall& call) { SetSimpleColour(call.value.SignedInteger()); }

void SetComponent(const EscapeCall& call) { SetColourComponent(call.terminator - 'A', call.value.integer); }

// The colour space, the pixel encoding and the bits of an index and of each primary; what follows is not read.
constexpr size_t kImageDataHeaderBytes = 6;

void ConfigurePalette(const EscapeCall& call) { ConfigureImageData(call.data); }

constexpr EscapeTrieEntry kEscapes[] = {
    // Jobs and languages.
    {"", "E", Plain<PclResetOrUel>},
    {"%", "X", UniversalExit},
    {"%", "A", Integer<PclEnterPclMode>},
    {"%", "B", Integer<PclEnterHpgl2>},

    // The sheet.
    {"&l", "A", Integer<PclSetPageSize>},
    {"&l", "O", Integer<PclSetOrientation>},
    {"&l", "P", Value<PclSetPageLength>},
    {"&l", "H", Integer<PclSetPaperSource>},
    {"&l", "G", Integer<PclSetOutputBin>},
    {"&l", "X", Integer<PclSetCopies>},
    {"&l", "S", Integer<PclSetDuplex>},
    {"&a", "G", Integer<PclSelectPageSide>},
    {"&l", "U", Value<PclSetLeftRegistration>},
    {"&l", "Z", Value<PclSetTopRegistration>},

    // Margins and spacing.
    {"&l", "E", Value<PclSetMargin, Margin::kTop>},
    {"&l", "F", Value<PclSetMargin, Margin::kTextLength>},
    {"&a", "L", Value<PclSetMargin, Margin::kLeft>},
    {"&a", "M", Value<PclSetMargin, Margin::kRight>},
    {"", "9", Plain<PclClearHorizontalMargins>},
    {"&l", "L", Integer<PclSetPerforationSkip>},
    {"&k", "H", Value<PclSetHmi>},
    {"&l", "C", Value<PclSetVmi>},
    {"&l", "D", Integer<PclSetLinesPerInch>},
    {"&u", "D", Integer<PclSetUnitOfMeasure>},

    // The cursor.
    {"&a", "C", Value<PclSetHorizontalPosition, kCells>},
    {"&a", "H", Value<PclSetHorizontalPosition, kDecipoints>},
    {"*p", "X", Value<PclSetHorizontalPosition, kPclUnits>},
    {"&a", "R", Value<PclSetVerticalPosition, kCells>},
    {"&a", "V", Value<PclSetVerticalPosition, kDecipoints>},
    {"*p", "Y", Value<PclSetVerticalPosition, kPclUnits>, kKeepsRaster},
    {"", "=", Plain<PclHalfLineFeed>},
    {"&f", "S", Integer<PclPushPopCursor>},
    {"&a", "P", Integer<PclSetPrintDirection>},

    // Text.
    {"&k", "G", Integer<PclSetLineTermination>},
    {"&t", "P", Integer<PclSetTextParsingMethod>},
    {"&p", "X", PrintTransparently, kHasData},
    {"&d", "D", Integer<PclSetUnderline>},
    {"&d", "@", Plain<PclSetUnderline, static_cast<int32_t>(UnderlineMode::kOff)>},

    // Font selection.
    {"(", "ABCDEFGHIJKLMNOPQRSTUVWYZ", SelectSymbolSet<kPrimary>},
    {"(s", "P", Value<PclSetFontCharacteristic, kPrimary, kSpacing>},
    {"(s", "H", Value<PclSetFontCharacteristic, kPrimary, kPitch>},
    {"(s", "V", Value<PclSetFontCharacteristic, kPrimary, kHeight>},
    {"(s", "S", Value<PclSetFontCharacteristic, kPrimary, kStyle>},
    {"(s", "B", Value<PclSetFontCharacteristic, kPrimary, kStrokeWeight>},
    {"(s", "T", Value<PclSetFontCharacteristic, kPrimary, kTypeface>},
    {"(", "X", Value<PclSetFontCharacteristic, kPrimary, kFontId>},
    {"(", "@", Plain<PclSelectDefaultFont, kPrimary>},
    {")", "ABDEFGHIJKLMNOPQRSTUVY", SelectSymbolSet<kSecondary>},
    {")s", "P", Value<PclSetFontCharacteristic, kSecondary, kSpacing>},
    {")s", "H", Value<PclSetFontCharacteristic, kSecondary, kPitch>},
    {")s", "V", Value<PclSetFontCharacteristic, kSecondary, kHeight>},
    {")s", "S", Value<PclSetFontCharacteristic, kSecondary, kStyle>},
    {")s", "B", Value<PclSetFontCharacteristic, kSecondary, kStrokeWeight>},
    {")s", "T", Value<PclSetFontCharacteristic, kSecondary, kTypeface>},
    {")", "X", Value<PclSetFontCharacteristic, kSecondary, kFontId>},
    {")", "@", Plain<PclSelectDefaultFont, kSecondary>},
    {"&k", "S", Value<PclSetPitchMode>},

    // Downloads.
    {"*c", "D", Integer<PclSetFontId>},
    {"*c", "E", Integer<PclSetCharacterCode>},
    {"*c", "F", Integer<PclFontControl>},
    {")s", "W", DownloadFontData<DownloadFontHeader>, kHasData},
    {"(s", "W", DownloadFontData<DownloadCharacter>, kHasData},
    {"*c", "R", RememberSymbolSetIdCode},
    {"(f", "W", DefineSymbolSet, kHasData},
    {"&f", "Y", Integer<PclSetMacroId>},
    {"&f", "X", ControlMacro, kRunsWhileRecording},

    // Rectangles and patterns.
    {"*c", "A", Value<PclSetRectWidth, kPclUnits>},
    {"*c", "H", Value<PclSetRectWidth, kDecipoints>},
    {"*c", "B", Value<PclSetRectHeight, kPclUnits>},
    {"*c", "V", Value<PclSetRectHeight, kDecipoints>},
    {"*c", "P", Integer<PclFillRectangle>},
    {"*c", "G", Integer<PclSetPatternId>},
    {"*c", "W", DefinePattern, kHasData},
    {"*c", "Q", Integer<PclPatternControl>},
    {"*p", "R", Integer<PclSetPatternReferencePoint>},
    {"*v", "T", Integer<PclSelectPattern>},
    {"*v", "N", Integer<PclSetSourceTransparency>},
    {"*v", "O", Integer<PclSetPatternTransparency>},
    {"*l", "O", Integer<PclSetRop>},

    // Raster graphics.
    {"*t", "R", Integer<PclSetRasterResolution>, kKeepsRaster},
    {"*r", "S", Integer<PclSetRasterWidth>, kKeepsRaster},
    {"*r", "T", Integer<PclSetRasterHeight>, kKeepsRaster},
    {"*t", "H", Value<PclSetRasterDestWidth>},
    {"*t", "V", Value<PclSetRasterDestHeight>},
    {"*r", "F", Integer<PclSetRasterPresentation>, kKeepsRaster},
    {"*b", "M", Integer<PclSetRasterCompression>, kKeepsRaster},
    {"*r", "A", Integer<PclStartRasterGraphics>, kKeepsRaster},
    {"*b", "VW", TransferRaster, kKeepsRaster | kHasData},
    {"*b", "Y", Integer<PclRasterYOffset>, kKeepsRaster},
    {"*r", "BC", Plain<PclEndRasterGraphics>, kKeepsRaster},

    // Colour.
    {"*r", "U", SelectSimpleColour},
    {"*v", "W", ConfigurePalette, kHasData, kImageDataHeaderBytes},
    {"*v", "ABC", SetComponent},
    {"*v", "I", Integer<AssignColourIndex>},
    {"*v", "S", SelectForeground},
    {"&v", "S", SelectForeground},
    {"*p", "P", PushOrPopPalette},
    {"&p", "S", Integer<SelectPalette>},
    {"&p", "I", Integer<SetPaletteControlId>},
    {"&p", "C", Integer<PaletteControl>},
    {"&b", "M", Integer<PclSetMonochromeMode>},

    // The picture frame.
    {"*c", "T", Integer<PclSetPictureFrameAnchor>},
    {"*c", "X", Value<PclSetPictureFrameWidth>},
    {"*c", "Y", Value<PclSetPictureFrameHeight>},
    {"*c", "K", Value<PclSetPlotWidth>},
    {"*c", "L", Value<PclSetPlotHeight>},

    // Known, so that their data is skipped and they end raster graphics, but not carried out.
    {"&a", "N", Unsupported<"Negative Motion">},
    {"&l", "M", Unsupported<"Media Type">},
    {"&n", "W", Unsupported<"Alphanumeric Id">, kHasData, kReadsNoData},
    {"*c", "S", Unsupported<"Symbol Set Control">},
    {"*g", "W", Unsupported<"Planar Direct">, kHasData, kReadsNoData},
    {"*i", "W", Unsupported<"Viewing Illuminant">, kHasData, kReadsNoData},
    {"*l", "R", Unsupported<"Pixel Placement">},
    {"*l", "W", Unsupported<"Color Tables">, kHasData, kReadsNoData},
    {"*m", "W", Unsupported<"Color Tables">, kHasData, kReadsNoData},
    {"*o", "D", Unsupported<"Depletion">},
    {"*o", "Q", Unsupported<"Shingling">},
    {"*o", "M", Unsupported<"Print Quality">},
    {"*r", "Q", Unsupported<"Raster Quality">},
    {"*t", "I", Unsupported<"Gamma Correction">},
    {"*t", "J", Unsupported<"Render Algorithm">},
    {"*t", "K", Unsupported<"Raster Scale">},
    {"*s", "M", FreeSpace},
    {"&i", "W", Ignore, kHasData, kReadsNoData},
    {"*o", "W", Ignore, kHasData, kReadsNoData},
    {"+m", "W", Ignore, kHasData, kReadsNoData},
    {"", "YZ", Ignore},
    {"&", "GK", Ignore},
    {"&a", "O", Ignore},
    {"&b", "F", Ignore},
    {"&k", "W", Ignore},
    {"&l", "T", Ignore},
    {"&s", "C", Ignore},
    {"*b", "S", Ignore},
    {"*p", "N", Ignore},
    {"*r", "R", Ignore},
    {"*v", "V", Ignore},
};

// The trie is laid out flat, a slot for every combination of the three characters that the lexer can give.
constexpr size_t kParameterisedSlots = '+' - '%' + 2;
constexpr size_t kGroupSlots = 'z' - 'a' + 2;
constexpr size_t kTerminatorSlots = 'Z' - '9' + 1;

constexpr size_t TrieSlot(char parameterised, char group, char terminator) {
  const size_t first = parameterised == 0 ? 0 : parameterised - '%' + 1;
  const size_t second = group == 0 ? 0 : group - 'a' + 1;
  return (first * kGroupSlots + second) * kTerminatorSlots + (terminator - '9');
}

// Holds row numbers from 1.
constexpr auto kTrie = [] {
  static_assert(std::size(kEscapes) <= UINT8_MAX);
  std::array<uint8_t, kParameterisedSlots * kGroupSlots * kTerminatorSlots> trie{};
  uint8_t row_number = 0;
  for (const EscapeTrieEntry& row : kEscapes) {
    ++row_number;
    const char parameterised = row.prefix.empty() ? '\0' : row.prefix[0];
    const char group = row.prefix.size() < 2 ? '\0' : row.prefix[1];
    for (const char terminator : row.terminators) trie[TrieSlot(parameterised, group, terminator)] = row_number;
  }
  return trie;
}();

}  // namespace

void ResetEscapeHandlers() { handlers = {}; }

const EscapeTrieEntry* FindEscape(const EscapeCommand& command) {
  if (command.group != 0 && !IsLower(command.group)) return nullptr;
  const uint8_t row_number = kTrie[TrieSlot(command.parameterised, command.group, command.terminator)];
  return row_number == 0 ? nullptr : &kEscapes[row_number - 1];
}

}  // namespace kvx
