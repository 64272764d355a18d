/*
 * Writes the PCL commands that lead from one environment to another. PclEmitState and
 * PclEmitChanges pick a reference snapshot, and EmitDifferences compares the current environment
 * with it, letting EnvironmentWriter write the settings before the user patterns and the HP-GL
 * state follow. The snapshots are shared by the whole file, so TakeJobStartSnapshot has to run
 * before either kind of difference means anything. A failed write stops what would come after it.
 */
#include "pcl/state_writer.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "fonts/typefaces.h"
#include "hpgl/hpgl.h"
#include "pcl/text/font_commands.h"
#include "render/patterns/pattern_writers.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr int32_t kDecipointsPerInch = 720;

// The job_start record changes only with TakeJobStartSnapshot, while last_written also moves on
// after each PclEmitChanges.
struct References {
  PclEnvironment job_start;
  PclEnvironment last_written;
};

References references;

// Builds a whole sequence: prefix &l, value 2 and terminator A give ESC &l2A. The value may be
// empty, as in ESC E.
std::string Command(std::string_view prefix, std::string_view value, char terminator) {
  return std::string("\x1b").append(prefix).append(value).append(1, terminator);
}

std::string Command(std::string_view prefix, int32_t value, char terminator) {
  return Command(prefix, std::to_string(value), terminator);
}

std::string Hundredths(int32_t value) { return FormatFixed(value, 1, 100, 2); }

std::string SymbolSetCommand(char bracket, int32_t symbol_set) {
  // A symbol set packs its number and letter as number * 32 + letter - 64. Thus 277 is 8 * 32 +
  // 21, and 21 + 64 is the code of U, which gives 8U.
  return Command({&bracket, 1}, symbol_set / 32, static_cast<char>(symbol_set % 32 + '@'));
}

std::string CharacteristicsText(char bracket, const FontSelection& selection, const FontSelection& reference) {
  const auto characteristics = [](const FontSelection& font) {
    return std::tie(font.height, font.pitch, font.spacing, font.style, font.stroke_weight, font.typeface);
  };
  std::string text;
  // One difference writes all six characteristics. The lower-case terminators chain them into a
  // single sequence, which the capital T ends. The symbol set is a sequence of its own and is
  // compared separately.
  if (characteristics(selection) != characteristics(reference)) {
    text = Format("\x1b%cs%sv%sh%dp%ds%db%dT", bracket, Hundredths(selection.height).c_str(),
                  Hundredths(selection.pitch).c_str(), selection.spacing, selection.style, selection.stroke_weight,
                  selection.typeface);
  }
  return selection.symbol_set == reference.symbol_set ? text : text + SymbolSetCommand(bracket, selection.symbol_set);
}

std::string FontSelectionText(char bracket, const FontSelection& selection, const FontSelection& reference) {
  if (selection.select_by_id == SelectById::kYes && selection.font_id >= 0) {
    const bool same = reference.select_by_id == SelectById::kYes && reference.font_id == selection.font_id;
    return same ? "" : Command({&bracket, 1}, selection.font_id, 'X');
  }
  // A selection by characteristics keeps the ones given since, which the default font alone would not bring back.
  if (selection.select_by_id == SelectById::kNo && reference.select_by_id != SelectById::kNo) {
    // The 3@ brings back the default font, so what follows is compared with the reset selection
    // and no longer with the reference.
    return Command({&bracket, 1}, 3, '@') + CharacteristicsText(bracket, selection, PclResetFontSelection());
  }
  return CharacteristicsText(bracket, selection, reference);
}

// Writes the commands in an order in which none undoes an earlier one.
class EnvironmentWriter {
 public:
  // The sink and both records are held by reference and must outlive the writer.
  EnvironmentWriter(const OutputSink& sink, const PclEnvironment& reference, const PclEnvironment& record)
      : sink_(sink), was_(reference), now_(record) {}

  // Margins are written in lines and columns, so the VMI, the print direction and the fonts have
  // to be in place before them. The moves to the picture frame anchor and the pattern reference
  // count from the top margin and so come later still.
  bool WriteAll() {
    WritePageSetup();
    WriteModes();
    WriteRasterSize();
    WritePrintSettings();
    WriteFonts();
    WriteMargins();
    WriteTextAndFillModes();
    WritePictureFrame();
    WriteRectangleSide(was_.fill.rectangle_width, now_.fill.rectangle_width, 'H', 'A');
    WriteRectangleSide(was_.fill.rectangle_height, now_.fill.rectangle_height, 'V', 'B');
    WritePatternReference();
    return ok_;
  }

 private:
  // After the first failure nothing more reaches the sink, so the other methods need not check for
  // it.
  void Write(std::string_view text) { ok_ = ok_ && SinkWriteString(sink_, text); }

  // No command makes a value unset again.
  template <typename Value>
  void Number(std::string_view prefix, char terminator, Value was, Value now) {
    // The cast lets enums and flags be written as numbers, and kUnset is looked for in the result.
    const auto number = static_cast<int32_t>(now);
    if (now != was && number != kUnset) Write(Command(prefix, number, terminator));
  }

  void Length(std::string_view prefix, char terminator, int32_t was, int32_t now, int32_t units_per_inch) {
    // The stored length is in 1/7200 inch: a VMI of 1200 at 48 units per inch becomes 8.000.
    if (now != was) Write(Command(prefix, FormatFixed(now, units_per_inch, kPclUnitsPerInch, 3), terminator));
  }

  std::string MoveTo(Point position) const {
    // Vertical positions count from the top margin, and one above it is written as 0. With a unit
    // of 12, a top margin of 3600 and y at 4800, the result is 1200 / 12 = 100. The unit is that
    // of now_, which WritePageSetup has already written.
    const int32_t unit = now_.spacing.PclUnit();
    return Format("\x1b*p%dx%dY", position.x / unit, std::max(position.y - now_.margins.top, 0) / unit);
  }

  void WritePageSetup() {
    // In PCL a paper source of 0 prints the current page rather than choosing a tray, so it is not
    // written.
    if (now_.page.paper_source >= 1) Number("&l", 'H', was_.page.paper_source, now_.page.paper_source);
    Number("&l", 'A', was_.page.size_code, now_.page.size_code);
    Number("&l", 'O', was_.page.orientation, now_.page.orientation);
    Number("&u", 'D', was_.spacing.units_of_measure, now_.spacing.units_of_measure);
    Length("&l", 'Z', was_.page.top_offset, now_.page.top_offset, kDecipointsPerInch);
    Length("&l", 'U', was_.page.left_offset, now_.page.left_offset, kDecipointsPerInch);
  }

  void WriteModes() {
    Number("*t", 'R', was_.raster.resolution, now_.raster.resolution);
    // Enabling an overlay sets the macro ID as well.
    int32_t macro_id_so_far = was_.macro_id;
    if (now_.overlay_macro_id != was_.overlay_macro_id) {
      const bool enabled = now_.overlay_macro_id != kUnset;
      Write(enabled ? Format("\x1b&f%dy4X", now_.overlay_macro_id) : Command("&f", 5, 'X'));
      if (enabled) macro_id_so_far = now_.overlay_macro_id;
    }
    // The ID may need writing although it has not changed. If it was and is 3 and overlay 7 has
    // just been enabled, the reader now stands at 7, and 3 has to be restored.
    if (now_.macro_id != was_.macro_id || now_.macro_id != macro_id_so_far) Write(Command("&f", now_.macro_id, 'Y'));
    Number("&l", 'L', was_.spacing.perforation_skip, now_.spacing.perforation_skip);
    Number("&k", 'G', was_.spacing.line_termination, now_.spacing.line_termination);
    Number("*r", 'F', was_.raster.presentation, now_.raster.presentation);
  }

  void WriteRasterSize() {
    Number("*r", 'T', was_.raster.size.height, now_.raster.size.height);
    Number("*r", 'S', was_.raster.size.width, now_.raster.size.width);
    for (const auto& [side, terminator] : {std::pair(&Size::height, 'V'), std::pair(&Size::width, 'H')}) {
      // The size is kept in pixels but written in decipoints, so 300 pixels at a resolution of 300
      // become 720.00. The resolution is the divisor and must not be zero once a size is set.
      const int32_t pixels = now_.raster.destination.*side;
      if (pixels == was_.raster.destination.*side || pixels == kUnset) continue;
      Write(Command("*t", FormatFixed(pixels, kDecipointsPerInch, now_.raster.resolution, 2), terminator));
    }
    Number("*b", 'M', was_.raster.compression, now_.raster.compression);
  }

  void WritePrintSettings() {
    Number("&l", 'X', was_.page.copies, now_.page.copies);
    Number("&l", 'S', was_.page.duplex, now_.page.duplex);
    Length("&l", 'C', was_.spacing.vmi, now_.spacing.vmi, 48);
    Number("*v", 'T', was_.fill.pattern.type, now_.fill.pattern.type);
    Number("*c", 'G', was_.fill.pattern.id, now_.fill.pattern.id);
    // The print direction is kept in quarter turns and written in degrees.
    Number("&a", 'P', was_.print_direction * 90, now_.print_direction * 90);
  }

  void WriteFonts() {
    Write(FontSelectionText('(', now_.fonts[FontSlot::kPrimary], was_.fonts[FontSlot::kPrimary]));
    Write(FontSelectionText(')', now_.fonts[FontSlot::kSecondary], was_.fonts[FontSlot::kSecondary]));
    // Shift Out selects the secondary font and Shift In the primary one.
    if (now_.fonts.shift != was_.fonts.shift) Write(now_.fonts.shift == FontSlot::kSecondary ? "\x0e" : "\x0f");
    // Written without a comparison and after the fonts, because selecting a font ends an HMI that
    // was set by command.
    if (!now_.spacing.hmi_follows_font) {
      Write(Command("&k", FormatFixed(now_.spacing.hmi, 120, kPclUnitsPerInch, 3), 'H'));
    }
  }

  void WriteMargins() {
    const Margins& margins = now_.margins;
    const bool sideways = IsSideways(now_.print_direction);
    const int32_t line = now_.spacing.vmi;
    // The flags are read by page axis, just as MarginsSetFlag sets them. Margins that are set are
    // written even when they equal the reference. A zero VMI or HMI is left out, as it would be
    // the divisor.
    if (line != 0 && (sideways ? margins.page_x_set : margins.page_y_set)) {
      Write(Command("&l", FormatFixed(margins.top, 1, line, 3), 'E'));
      // The text length must follow the top margin, which moves the bottom when it is read. With a
      // VMI of 1200, a top of 3600 and a bottom of 75600 give 3.000 and 60.000 lines.
      Write(Command("&l", FormatFixed(margins.bottom - margins.top, 1, line, 3), 'F'));
    }
    // Columns are read back at the font's exact HMI, but at the rounded one when that has just been written.
    const int32_t column = now_.spacing.hmi_follows_font ? now_.spacing.exact_hmi : now_.spacing.hmi;
    if (column != 0 && (sideways ? margins.page_y_set : margins.page_x_set)) {
      Write(Command("&a", FormatFixed(margins.left, 1, column, 3), 'L'));
      // Takes off the column that PclSetMargin adds on reading: (57600 - 720) / 720 gives 79
      // again.
      Write(Command("&a", FormatFixed(margins.right - column, 1, column, 3), 'M'));
    }
  }

  void WriteTextAndFillModes() {
    Number("*v", 'N', was_.fill.pattern.source_opaque, now_.fill.pattern.source_opaque);
    Number("*v", 'O', was_.fill.pattern.pattern_opaque, now_.fill.pattern.pattern_opaque);
    Number("*l", 'O', was_.fill.pattern.rop, now_.fill.pattern.rop);
    Number("*c", 'D', was_.fonts.font_id, now_.fonts.font_id);
    Number("*c", 'E', was_.fonts.character_code, now_.fonts.character_code);
    Number("*c", 'R', was_.fonts.symbol_set_id, now_.fonts.symbol_set_id);
    Number("&l", 'G', was_.output_bin, now_.output_bin);
    Number("&t", 'P', was_.fonts.text_parsing_method, now_.fonts.text_parsing_method);
    // Underlining has a separate command for off, so only the other modes go through Number.
    if (now_.underline != UnderlineMode::kOff) {
      Number("&d", 'D', was_.underline, now_.underline);
    } else if (was_.underline != UnderlineMode::kOff) {
      Write(Command("&d", "", '@'));
    }
  }

  void WritePictureFrame() {
    const HpglPictureFrame& was = was_.picture_frame;
    const HpglPictureFrame& now = now_.picture_frame;
    Length("*c", 'X', was.size.width, now.size.width, kDecipointsPerInch);
    Length("*c", 'Y', was.size.height, now.size.height, kDecipointsPerInch);
    Length("*c", 'K', was.plot_size.width, now.plot_size.width, 1);
    Length("*c", 'L', was.plot_size.height, now.plot_size.height, 1);
    if (now.anchor == was.anchor) return;
    // The anchor is set at the cursor, so the cursor is pushed, moved there and popped again.
    // Invert first takes the stored point back through the page direction.
    const Point anchor = GetPageGeometry().direction.Invert(now.anchor);
    Write(Command("&f", 0, 'S') + MoveTo(anchor) + Command("*c", 0, 'T') + Command("&f", 1, 'S'));
  }

  void WriteRectangleSide(const RectangleSide& was, const RectangleSide& now, char in_decipoints, char in_pcl_units) {
    // The count is written as it is, and the measure only chooses the terminator. A side measured
    // in cells is not written.
    if (now.measure == Measure::kCells || (now.measure == was.measure && now.count == was.count)) return;
    Write(Command("*c", now.count, now.measure == Measure::kDecipoints ? in_decipoints : in_pcl_units));
  }

  void WritePatternReference() {
    const FillSettings& now = now_.fill;
    const bool same =
        now.reference_mode == was_.fill.reference_mode && now.reference_point == was_.fill.reference_point;
    if (same || now.reference_mode == kUnset) return;
    // The command takes the cursor position as the reference point, hence the move in front of it.
    Write(MoveTo(now.reference_point) + Command("*p", now.reference_mode, 'R'));
  }

  const OutputSink& sink_;
  const PclEnvironment& was_;
  const PclEnvironment& now_;
  bool ok_ = true;
};

bool EmitDifferences(const OutputSink& sink, const PclEnvironment& reference, bool all) {
  // Realizing the font first lets the saved record hold the spacing of the font now selected.
  PclRealizeCurrentFont();
  const PclEnvironment current = PclSaveEnvironment();
  return PclEmitEnvironment(sink, reference, current) &&
         EmitPclUserPatterns(sink, all, false, current.fill.pattern.id) &&
         HpglWriteStateCommands(sink, reference.hpgl, all);
}

}  // namespace

// Both start out equal, so the first PclEmitChanges covers everything since job start.
void TakeJobStartSnapshot() { references.job_start = references.last_written = PclSaveEnvironment(); }

bool PclEmitState(const OutputSink& sink, bool full) {
  if (full) return EmitDifferences(sink, references.job_start, true);
  // Here no snapshot is used: a printer reset is followed by the job defaults.
  return SinkWriteString(sink, Command("", "", 'E')) && PclEmitJobDefaults(sink);
}

bool PclEmitChanges(const OutputSink& sink) {
  const bool written = EmitDifferences(sink, references.last_written, false);
  // Saved even when writing failed, so the next call covers only what changes from here on.
  references.last_written = PclSaveEnvironment();
  return written;
}

bool PclEmitJobDefaults(const OutputSink& sink) {
  std::string text = Format("\x1b&l%dA\x1b&l%ds%dO\x1b&k%dG", GetDefaultPageSize(), GetDefaultDuplex(),
                            GetDefaultOrientation(), GetDefaultLineTermination());
  text += SymbolSetCommand('(', GetDefaultSymbolSet());
  text += Format("\x1b(s%sh%sv%dp%ds%db%dT", Hundredths(GetDefaultPitch()).c_str(),
                 Hundredths(GetDefaultHeight()).c_str(), IsTypefaceProportional(GetDefaultTypeface()) ? 1 : 0,
                 GetDefaultStyle(), GetDefaultStrokeWeight(), GetDefaultTypeface());
  // A default text length of zero means that none is written. The init string goes last, so its
  // commands act on top of the defaults.
  if (GetDefaultTextLength() != 0) text += Command("&l", GetDefaultTextLength(), 'F');
  return SinkWriteString(sink, text + GetDefaultInitString());
}

bool PclEmitEnvironment(const OutputSink& sink, const PclEnvironment& reference, const PclEnvironment& record) {
  return EnvironmentWriter(sink, reference, record).WriteAll();
}

bool PclEmitFontSelection(const OutputSink& sink, char bracket, const FontSelection& selection,
                          const FontSelection& reference) {
  return SinkWriteString(sink, FontSelectionText(bracket, selection, reference));
}

std::string FormatFixed(int32_t value, int32_t multiplier, int32_t divisor, int digits) {
  long long scale = 1;
  for (int digit = 0; digit < digits; ++digit) scale *= 10;
  // Adding half the divisor rounds instead of cutting off. For 1000 in lines of 1200 with three
  // digits, (600 + 1000000) / 1200 is 833, printed as 0.833. The product is formed in long long,
  // as scale comes first, and the divisor must not be zero. The fraction is padded with zeros, so
  // 8005 becomes 8.005.
  const long long scaled = (divisor / 2 + scale * multiplier * value) / divisor;
  // The sign is written apart, so that a value between -1 and 0 keeps it.
  return Format("%s%lld.%0*lld", scaled < 0 ? "-" : "", std::llabs(scaled) / scale, digits, std::llabs(scaled) % scale);
}

}  // namespace kvx
