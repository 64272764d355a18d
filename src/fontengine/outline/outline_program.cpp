/*
 * Walks the program's bytes and passes each path to the scan converter. RunCommand tells paths
 * from commands that set the fill rule or replay, and ScanPath consumes elements until an opcode
 * above kClose or the end. The fill rule and the last path live on between commands, whereas the
 * current point starts afresh with each path. The first error ends the glyph and is reported once.
 */
#include "fontengine/outline/outline_program.h"

#include <algorithm>

#include "fontengine/font_errors.h"
#include "runtime/byte_reader.h"

namespace kvx {
namespace {

// Each step gives the error that ends the glyph, if any.
class Interpreter {
 public:
  Interpreter(std::optional<QX1FillRule> fill_rule, const OutlinePlacement& placement, ScanConverter& scan)
      : fill_rule_(fill_rule), placement_(placement), scan_(scan) {}

  FontError Run(Bytes program) {
    for (ByteReader reader(program); !reader.AtEnd();) {
      if (const FontError error = RunCommand(reader); error != FontError::kNone) return error;
    }
    return scan_.exhausted() ? FontError::kGlyphTooComplex : FontError::kNone;
  }

 private:
  // Takes the reader by value, so looking ahead leaves the caller's position alone.
  static OutlineOp PeekOp(ByteReader reader) { return reader.Read<OutlineOp>(); }

  FontError RunCommand(ByteReader& reader) {
    const OutlineOp op = PeekOp(reader);
    if (op < OutlineOp::kClose) {
      // Saved before scanning, because ScanPath moves the reader past the path. A kClose with no
      // path before it ends up as an illegal command below.
      last_path_ = reader;
      return ScanPath(reader);
    }
    reader.Skip(1);
    switch (op) {
      case OutlineOp::kUseEvenOdd: fill_rule_ = QX1FillRule::kEvenOdd; return FontError::kNone;
      case OutlineOp::kUseNonZero: fill_rule_ = QX1FillRule::kNonZero; return FontError::kNone;
      case OutlineOp::kReplayEvenOdd: return Replay(QX1FillRule::kEvenOdd);
      case OutlineOp::kReplayNonZero: return Replay(QX1FillRule::kNonZero);
      default: return FontError::kIllegalDisplayCommand;
    }
  }

  FontError Replay(QX1FillRule fill_rule) {
    if (!last_path_) return FontError::kNoLastPath;
    fill_rule_ = fill_rule;
    // A copy, so the path can be replayed again and the program goes on after the replay command.
    // The new rule stays in force for later paths.
    ByteReader reader = *last_path_;
    return ScanPath(reader);
  }

  FontError ScanPath(ByteReader& reader) {
    scan_.BeginPath(fill_rule_);
    start_ = current_ = {};
    // Spend comes last so that only an element that is really there is charged. When it refuses,
    // the loop ends and the check after EndPath reports the glyph.
    while (!reader.AtEnd() && PeekOp(reader) <= OutlineOp::kClose && scan_.Spend(1)) {
      const FontError error = ScanElement(reader);
      // Comes before the element's own error, as a point cut short could also seem out of range.
      if (!reader.ok()) return FontError::kReadingFontFile;
      if (error != FontError::kNone) return error;
    }
    Close();
    scan_.EndPath();
    return scan_.exhausted() ? FontError::kGlyphTooComplex : FontError::kNone;
  }

  FontError ScanElement(ByteReader& reader) {
    const auto op = reader.Read<OutlineOp>();
    const auto next_point = [&] { return placement_.map(reader.Read<QX1Point>()); };
    // The braces guarantee evaluation from left to right, which reads the three points in their
    // stored order.
    if (op == OutlineOp::kCurveTo) return CurveTo({current_, next_point(), next_point(), next_point()});
    if (op == OutlineOp::kLineTo) {
      LineTo(next_point());
    } else {
      Close();
      if (op == OutlineOp::kMoveTo) start_ = current_ = next_point();
    }
    return FontError::kNone;
  }

  FontError CurveTo(const Cubic& cubic) {
    const auto out_of_range = [&](FixedPoint p) { return p.x < placement_.least.x || p.y < placement_.least.y; };
    if (std::ranges::any_of(cubic, out_of_range)) return FontError::kPointOutOfRange;
    scan_.FlattenCubic(cubic);
    current_ = cubic.back();
    return FontError::kNone;
  }

  void LineTo(FixedPoint point) {
    scan_.AddOutlineLine(current_, point);
    current_ = point;
  }

  void Close() {
    // Filling needs closed outlines, so a path of A, B, C that simply stops still gets the line
    // from C to A.
    if (current_ != start_) LineTo(start_);
  }

  std::optional<QX1FillRule> fill_rule_;
  const OutlinePlacement& placement_;
  ScanConverter& scan_;
  std::optional<ByteReader> last_path_;
  FixedPoint start_;  // of the subpath
  FixedPoint current_;
};

}  // namespace

bool RunOutlineProgram(Bytes program, std::optional<QX1FillRule> fill_rule, const OutlinePlacement& placement,
                       ScanConverter& scan) {
  const FontError error = Interpreter(fill_rule, placement, scan).Run(program);
  if (error != FontError::kNone) ReportFontError(error);
  return error == FontError::kNone;
}

}  // namespace kvx
