/*
 * Finds a glyph's bytes through 'loca' and decodes them into points and contour ends. A composite
 * glyph calls the loader again for each component; the points are appended to one shared outline,
 * and then just that new tail is moved into place. LoadGlyphOutline makes a new loader for each
 * call, so the outline and the component budget start afresh with each outermost glyph. Damaged
 * data leaves by exception, and the outline gathered so far is dropped.
 */
#include "converter/truetype/glyph_table.h"

#include <utility>

#include "converter/truetype/numbers.h"
#include "converter/truetype/sfnt.h"
#include "runtime/budget.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

constexpr int16_t kCompositeContourCount = -1;
constexpr size_t kGlyphBoxBytes = 8;

// Flags of a point.
constexpr uint8_t kOnCurve = 0x01;
constexpr uint8_t kRepeated = 0x08;

struct AxisFlags {
  uint8_t is_byte;
  uint8_t positive_or_same;  // the sign of a byte; without a byte, that the coordinate stays
};
constexpr AxisFlags kXFlags{0x02, 0x10};
constexpr AxisFlags kYFlags{0x04, 0x20};

// Flags of a component.
constexpr uint16_t kArgumentsAreWords = 0x0001;
constexpr uint16_t kArgumentsAreOffsets = 0x0002;
constexpr uint16_t kHasScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHasXAndYScale = 0x0040;
constexpr uint16_t kHasTwoByTwo = 0x0080;

constexpr uint16_t kStandInComponent = 1;  // for one that the font does not have

struct Component {
  uint16_t flags = 0;
  uint16_t glyph = 0;
  int32_t argument1 = 0;  // an offset; or the number of a point of the composite, and one of the component to lie on it
  int32_t argument2 = 0;
  double x_scale = 1;
  double scale01 = 0;
  double scale10 = 0;
  double y_scale = 1;
};

// The flags settle both width and sign: the byte 0xFE is -2 as an offset but 254 as a point
// number. Words are signed in both uses, which is why PointAt also has to refuse negative numbers.
int32_t ReadArgument(ByteReader& reader, uint16_t flags) {
  if (flags & kArgumentsAreWords) return reader.I16BE();
  if (flags & kArgumentsAreOffsets) return reader.I8();
  return reader.U8();
}

Component ReadComponent(ByteReader& reader) {
  Component component{.flags = reader.U16BE(), .glyph = reader.U16BE()};
  component.argument1 = ReadArgument(reader, component.flags);
  component.argument2 = ReadArgument(reader, component.flags);
  // At most one form of scale is read, the first whose flag is set. Without a flag the defaults of
  // Component leave the shape unchanged.
  if (component.flags & kHasScale) {
    component.x_scale = component.y_scale = F2Dot14ToDouble(reader.I16BE());
  } else if (component.flags & kHasXAndYScale) {
    component.x_scale = F2Dot14ToDouble(reader.I16BE());
    component.y_scale = F2Dot14ToDouble(reader.I16BE());
  } else if (component.flags & kHasTwoByTwo) {
    component.x_scale = F2Dot14ToDouble(reader.I16BE());
    component.scale01 = F2Dot14ToDouble(reader.I16BE());
    component.scale10 = F2Dot14ToDouble(reader.I16BE());
    component.y_scale = F2Dot14ToDouble(reader.I16BE());
  }
  CheckRead(reader);
  return component;
}

// Scales first and then adds the offset, which is itself not scaled. With both scales 0.5, no
// cross terms and an offset of (10, 0), the point (100, 40) moves to (60, 20). Fractions are cut
// towards zero, and a result beyond 16 bits fails.
void Transform(std::span<TtfPoint> points, const Component& by, int32_t dx, int32_t dy) {
  for (TtfPoint& point : points) {
    // Both results are worked out before either is stored, since each may depend on the old x and
    // y.
    const double x = point.x * by.x_scale + point.y * by.scale10 + dx;
    const double y = point.y * by.y_scale + point.x * by.scale01 + dy;
    point.x = ToCoordinate(static_cast<int64_t>(x));
    point.y = ToCoordinate(static_cast<int64_t>(y));
  }
}

TtfPoint PointAt(std::span<const TtfPoint> points, int32_t number) {
  if (number < 0 || number >= std::ssize(points)) FailConversion(ConverterMessage::kInvalidFontData);
  return points[number];
}

// Moves the points of a component to their place among the `earlier` ones of its composite.
void Place(const Component& component, std::span<const TtfPoint> earlier, std::span<TtfPoint> points) {
  if (component.flags & kArgumentsAreOffsets) {
    Transform(points, component, component.argument1, component.argument2);
    return;
  }
  Transform(points, component, 0, 0);
  // Point 0 on point 0 is also how a first component says that it stays where it is.
  if (earlier.empty() && component.argument1 == 0 && component.argument2 == 0) return;
  // The anchor is read after the scaling above, so the two points meet exactly. A target of (300,
  // 0) and a scaled anchor of (100, 50) move the component by (200, -50); the default Component
  // makes this a pure shift.
  const TtfPoint target = PointAt(earlier, component.argument1);
  const TtfPoint anchor = PointAt(points, component.argument2);
  Transform(points, Component{}, target.x - anchor.x, target.y - anchor.y);
}

ByteVector ReadPointFlags(ByteReader& reader, size_t count) {
  ByteVector flags(count);
  for (size_t i = 0; i < count;) {
    const uint8_t flag = reader.U8();
    // A repeat count adds to the flag's own point, so a count of 3 covers 4 points. A run that
    // would pass the last point is cut there, which keeps the writes inside `flags`.
    const size_t run_end = std::min(count, i + 1 + (flag & kRepeated ? reader.U8() : 0));
    while (i < run_end) flags[i++] = flag;
  }
  return flags;
}

// With the x flags, 0x12 and a byte of 5 give 5, and 0x02 with the same byte gives -5. 0x10 alone
// gives 0 and reads nothing, and neither bit means a signed word follows.
int32_t ReadDelta(ByteReader& reader, uint8_t flag, AxisFlags axis) {
  if (flag & axis.is_byte) return flag & axis.positive_or_same ? reader.U8() : -reader.U8();
  return flag & axis.positive_or_same ? 0 : reader.I16BE();
}

// The data holds the flags first, then the x values, then the y values, so the two loops cannot be
// merged. Coordinates are stored as differences; the running sum starts at 0 for each simple
// glyph, and one that leaves 16 bits fails.
void ReadPoints(ByteReader& reader, std::span<TtfPoint> points) {
  const ByteVector flags = ReadPointFlags(reader, points.size());
  int16_t x = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    points[i].on_curve = flags[i] & kOnCurve;
    points[i].x = x = ToCoordinate(x + ReadDelta(reader, flags[i], kXFlags));
  }
  int16_t y = 0;
  for (size_t i = 0; i < points.size(); ++i) points[i].y = y = ToCoordinate(y + ReadDelta(reader, flags[i], kYFlags));
}

// Gathers one glyph, with all its components, into one outline.
class GlyphLoader {
 public:
  explicit GlyphLoader(const GlyphTable& table) : table_(table) {}

  void Load(uint16_t glyph, int depth) {
    ByteReader reader(GlyphData(glyph));
    if (reader.AtEnd()) return;
    const int16_t contour_count = reader.I16BE();
    reader.Skip(kGlyphBoxBytes);
    CheckRead(reader);
    // A count of 0 adds nothing. Of the negative counts, -1 marks a composite at any depth; the
    // others are taken for one just inside a composite, and leave an outermost glyph empty.
    if (contour_count > 0) {
      LoadSimpleGlyph(reader, contour_count);
    } else if (contour_count == kCompositeContourCount || (contour_count < 0 && depth > 0)) {
      LoadCompositeGlyph(reader, depth);
    }
  }

  TtfOutline Release() { return std::move(outline_); }

 private:
  Bytes GlyphData(uint16_t glyph) const {
    if (glyph >= table_.glyph_count) return {};
    ByteReader loca(table_.loca, glyph * (table_.long_offsets ? 4 : 2));
    // Short entries hold half the offset: 50 and 80 stand for bytes 100 to 160. The second read
    // takes the following glyph's entry, which the extra entry of 'loca' provides for the last
    // glyph.
    const uint32_t start = table_.long_offsets ? loca.U32BE() : 2 * loca.U16BE();
    const uint32_t end = table_.long_offsets ? loca.U32BE() : 2 * loca.U16BE();
    CheckRead(loca);
    // Equal offsets are the normal form of a glyph without an outline, such as a space, and no
    // error.
    if (start == end) return {};
    if (start > end) FailConversion(ConverterMessage::kInvalidFontData);
    const Bytes data = ByteReader(table_.glyf, start).TakeUpTo(end - start);
    if (data.empty()) FailConversion(ConverterMessage::kReadError);
    return data;
  }

  void LoadSimpleGlyph(ByteReader& reader, size_t contour_count) {
    if (outline_.contour_ends.size() + contour_count > limits::kGlyphContours) {
      FailConversion(ConverterMessage::kTooMuchOutlineData);
    }
    const size_t base = outline_.points.size();
    size_t end = base;
    for (size_t i = 0; i < contour_count; ++i) {
      // The font numbers the last point of each contour from 0 within this glyph; the outline
      // keeps absolute ends. With base 10, the numbers 3 and 7 become the ends 14 and 18, and
      // `start` is the end before.
      const size_t start = std::exchange(end, base + reader.U16BE() + 1);
      CheckRead(reader);
      if (end < start) FailConversion(ConverterMessage::kInvalidFontData);
      outline_.contour_ends.push_back(end);
    }
    // `end` includes the points of components loaded earlier, so the limit holds for the whole
    // outline. It is tested before the resize, so a damaged count cannot enlarge the vector.
    if (end > table_.point_capacity) FailConversion(ConverterMessage::kTooMuchOutlineData);

    reader.Skip(reader.U16BE());  // instructions
    outline_.points.resize(end);
    ReadPoints(reader, std::span(outline_.points).subspan(base));
    CheckRead(reader);
  }

  // Each component is loaded whole before it is placed, so a nested one takes every outer transform too.
  void LoadCompositeGlyph(ByteReader& reader, int depth) {
    const size_t base = outline_.points.size();
    Component component;
    do {
      // The depth limit stops a glyph that contains itself. The budget is shared by the whole tree
      // of components, so it also bounds one that is shallow but wide.
      if (depth == limits::kCompositeDepth || !components_.Spend(1)) {
        FailConversion(ConverterMessage::kInvalidFontData);
      }
      component = ReadComponent(reader);
      const size_t start = outline_.points.size();
      Load(component.glyph < table_.glyph_count ? component.glyph : kStandInComponent, depth + 1);
      // Taken only after Load, which may grow the vector and so move its points.
      const std::span points(outline_.points);
      // Point numbers count from this composite's first point, hence the span from `base`. A
      // component without points is not placed, and its arguments are not looked at.
      if (points.size() > start) Place(component, points.subspan(base, start - base), points.subspan(start));
    } while (component.flags & kMoreComponents);
  }

  const GlyphTable& table_;
  Budget components_{limits::kGlyphComponents};
  TtfOutline outline_;
};

}  // namespace

TtfOutline LoadGlyphOutline(const GlyphTable& table, uint16_t glyph) {
  GlyphLoader loader(table);
  loader.Load(glyph, 0);
  return loader.Release();
}

}  // namespace kvx
