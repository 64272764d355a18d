/*
 * Builds QX1 font files in memory and turns what the engine draws from them back into text
 * pictures. An Outline or StoredGlyph gives the bytes of one glyph, a TestSet holds the glyphs of
 * one size, and TestFont::File lays out header, faces, size records and sets with the offsets that
 * join them. EngineTest writes that file to the work directory and asks for the font, after which
 * Draw paints a glyph on a Canvas and cuts out its ink. The canvas being painted is reached
 * through a global, because the blit callback is a plain function.
 */
#include "test_font.h"

#include <algorithm>
#include <cmath>

#include "fontengine/font_engine.h"
#include "runtime/byte_writer.h"
#include "runtime/files.h"
#include "runtime/limits.h"
#include "runtime/settings.h"

namespace kvx::test {
namespace {

constexpr uint16_t kFirstCode = 32;
constexpr uint16_t kCodeCount = 96;

// Writes header, widths, glyph offsets and glyphs in that order. The offsets count from the start
// of the set, not of the file.
template <typename Header>
void WriteSet(ByteWriter& out, Header header, const TestSet& set) {
  const size_t start = out.size();
  const size_t offset_table = sizeof header + kCodeCount * sizeof(uint16_t);
  header.first_code = kFirstCode;
  header.glyph_count = kCodeCount;
  header.tables.width_table_offsets[0] = sizeof header;
  header.tables.glyph_table_offset = offset_table;
  out.Write(header);
  for (int code = 0; code < kCodeCount; ++code) out.U16LE(set.width);
  // The glyph positions are not known yet, so the table is zeroed here and filled in as glyphs are
  // appended. 'A', code 65, has entry 33, 132 bytes in; codes without a glyph keep the offset 0.
  out.Fill(kCodeCount * sizeof(uint32_t));
  for (const auto& [code, glyph] : set.glyphs) {
    out.WriteAt(start + offset_table + (code - kFirstCode) * sizeof(uint32_t),
                static_cast<uint32_t>(out.size() - start));
    out.Append(glyph);
  }
}

Canvas* current_canvas = nullptr;

void BlitToCanvas(const GlyphBitmap& bitmap, int32_t left, int32_t top, uint32_t) {
  const Size size = current_canvas->size;
  const Rect seen = IntersectRect({left, top, bitmap.frame().width, bitmap.rows()}, {0, 0, size.width, size.height});
  for (int32_t y = seen.y; y < seen.bottom(); ++y) {
    for (int32_t x = seen.x; x < seen.right(); ++x) {
      // A 0 bit is ink. For x - left = 10, byte 1 is shifted by 2 to bring the wanted bit to the
      // top. Blank dots leave the canvas alone, so glyphs drawn over each other add up.
      if (!(bitmap.Row(y - top)[(x - left) / 8] << (x - left) % 8 & 0x80)) current_canvas->rows[y][x] = '#';
    }
  }
}

}  // namespace

Outline& Outline::Op(OutlineOp op, std::initializer_list<Pixel> points) {
  ByteWriter out;
  out.Write(op);
  for (const Pixel& pixel : points) {
    const QX1Point p = {Saturate<int16_t>(std::round(pixel.x * kUnit)), Saturate<int16_t>(std::round(pixel.y * kUnit))};
    out.Write(p);
    box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
  }
  std::ranges::copy(out.bytes(), std::back_inserter(program));
  return *this;
}

Outline& Outline::Polygon(std::initializer_list<Pixel> corners) {
  // The first corner is told by its address, not its value, so a polygon may pass through that
  // point again without starting a new path. No closing operation is written.
  for (const Pixel& corner : corners)
    Op(&corner == corners.begin() ? OutlineOp::kMoveTo : OutlineOp::kLineTo, {corner});
  return *this;
}

Outline& Outline::Box(double left, double top, double right, double bottom) {
  return Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

Outline& Outline::Rules(std::initializer_list<QX1HintZone> x_zones, std::initializer_list<QX1HintZone> y_zones) {
  ByteWriter out;
  // The counts divide the zones that follow into x and y, so the x zones have to come first.
  out.Write(QX1RulesHeader{kQX1RulesVersion, Saturate<uint16_t>(x_zones.size()), Saturate<uint16_t>(y_zones.size())});
  for (const auto& zones : {x_zones, y_zones}) {
    for (const QX1HintZone& zone : zones) out.Write(zone);
  }
  rules = out.Release();
  return *this;
}

ByteVector Outline::Glyph() const {
  ByteWriter out;
  out.Write(QX1GlyphHeader{fill_rule, 0, box, Saturate<uint16_t>(program.size()), Saturate<uint16_t>(rules.size())});
  out.Append(program);
  out.Append(rules);
  return out.Release();
}

ByteVector StoredGlyph(Point corner, const std::vector<std::string>& rows) {
  const int32_t width = rows.empty() ? 0 : Saturate(rows[0].size());
  ByteWriter out;
  for (const int32_t side : {corner.x, corner.y, corner.x + width, corner.y + Saturate(rows.size())}) {
    out.U16LE(static_cast<uint16_t>(side));
  }
  for (const std::string& row : rows) {
    // The bits beyond the width stay 0: they must not show as ink.
    ByteVector bytes(CeilDiv(width, 8));
    // A blank dot sets its bit and ink leaves it 0: "#.#" becomes 0x40. The width comes from the
    // first row, so no row may be shorter.
    for (int32_t x = 0; x < width; ++x) bytes[x / 8] |= row[x] == '#' ? 0 : 0x80 >> x % 8;
    out.Append(bytes);
  }
  return out.Release();
}

TestSet TestSet::OfOutlines(const Outline& letter_a) {
  TestSet set;
  set.record.kind = QX1SetKind::kOutline;
  set.record.set_header_length = sizeof set.outline;
  // The size is in tenths of a point: 10 points at 720 dpi are 100 pixels, and 1600 units over
  // them make 16 to a pixel.
  set.outline.units_per_em = kSize * kUnit;
  set.outline.flags = kSetHasHintRules | kSetBoldMayVanish;
  set.outline.hint_limit = 32767;
  set.outline.box = letter_a.box;
  set.glyphs = {{' ', Outline().Glyph()}, {'A', letter_a.Glyph()}, {'H', letter_a.Glyph()}, {'f', letter_a.Glyph()}};
  set.width = 60 * kUnit;
  return set;
}

TestSet TestSet::OfBitmaps(ByteVector letter_a, uint16_t dpi) {
  TestSet set;
  set.record.width_percent = 100;
  set.bitmap.x_dpi = set.bitmap.y_dpi = dpi;
  // A stored glyph begins with its box, which serves as the box of the set.
  std::memcpy(static_cast<void*>(&set.bitmap.box), letter_a.data(), sizeof(QX1Box));
  set.glyphs = {{' ', StoredGlyph({}, {})}, {'A', letter_a}, {'H', letter_a}, {'f', letter_a}};
  set.width = 30;
  return set;
}

TestFont::TestFont(TestSet set, std::string_view name, uint16_t typeface) : faces(1), sets{std::move(set)} {
  faces[0].SetName(name);
  faces[0].typeface = typeface;
  faces[0].width_percent = 100;
}

ByteVector TestFont::File() const {
  QX1Header header;
  header.magic = kQX1Magic;
  header.format_version = 1;
  header.first_code = kFirstCode;
  header.code_count = kCodeCount;
  header.face_count = Saturate<uint16_t>(faces.size());
  header.face_record_offset = sizeof header;
  header.face_record_length = sizeof(QX1FaceRecord);
  header.size_record_count = Saturate<uint16_t>(sets.size());
  header.size_record_offset = Saturate<uint16_t>(sizeof header + faces.size() * sizeof(QX1FaceRecord));
  header.size_record_length = sizeof(QX1SizeRecord);

  ByteWriter out;
  out.Write(header);
  for (const QX1FaceRecord& face : faces) out.Write(face);
  // Reserves the size records, which are written in the loop once the position of each set is
  // known.
  out.Fill(sets.size() * sizeof(QX1SizeRecord));
  for (size_t index = 0; index < sets.size(); ++index) {
    const TestSet& set = sets[index];
    QX1SizeRecord record = set.record;
    record.set_offset = Saturate<uint32_t>(out.size());
    out.WriteAt(header.size_record_offset + index * sizeof record, record);
    record.kind == QX1SetKind::kOutline ? WriteSet(out, set.outline, set) : WriteSet(out, set.bitmap, set);
  }
  return out.Release();
}

bool Canvas::Draw(const FontRequest& request, uint16_t code, int variant, Point pen, const Matrix* transform) {
  current_canvas = this;
  return DrawGlyph(request, code, variant, {BlitToCanvas, size}, pen, 1, transform);
}

Rect Canvas::InkBox() const {
  Point min = {size.width, size.height};
  Point max;
  for (int32_t y = 0; y < size.height; ++y) {
    if (rows[y].find('#') == std::string::npos) continue;
    min = {std::min(min.x, Saturate(rows[y].find('#'))), std::min(min.y, y)};
    max = {std::max(max.x, Saturate(rows[y].rfind('#') + 1)), y + 1};
  }
  // Without ink max stays at 0, 0. With ink it is at least 1, 1, as right and bottom are
  // exclusive.
  return max == Point{} ? Rect{} : RectFromPoints(min, max);
}

std::ostream& operator<<(std::ostream& out, const Picture& picture) {
  out << "at " << picture.corner.x << ", " << picture.corner.y;
  for (const std::string& row : picture.rows) out << '\n' << row;
  return out << '\n';
}

Picture Draw(const FontRequest& request, int variant, uint16_t code, const Matrix* transform) {
  constexpr int32_t kReach = 120;
  Canvas canvas({2 * kReach, 2 * kReach});
  canvas.Draw(request, code, variant, {kReach, kReach}, transform);
  const Rect ink = canvas.InkBox();
  // A glyph without ink and a drawing that failed both end here, as the result of Canvas::Draw is
  // not looked at.
  if (ink.empty()) return {};
  Picture picture = {{ink.x - kReach, ink.y - kReach}, {}};
  for (int32_t y = ink.y; y < ink.bottom(); ++y) picture.rows.push_back(canvas.rows[y].substr(ink.x, ink.width));
  return picture;
}

// The pen is the bottom left corner of its pixel.
Picture Turned(const Picture& picture) {
  // A dot at x, y goes to -y, x + 1, so the bottom row becomes the left column. A corner of 1, -3
  // with four rows gives 0, 2. The picture needs at least one row.
  Picture turned = {{1 - picture.corner.y - Saturate(picture.rows.size()), picture.corner.x + 1}, {}};
  turned.rows.resize(picture.rows.at(0).size());
  for (size_t x = 0; x < turned.rows.size(); ++x) {
    for (const std::string& row : picture.rows) turned.rows[x].insert(0, 1, row[x]);
  }
  return turned;
}

EngineTest::EngineTest() {
  SetBuiltinFiles({});
  SetSettingsPaths(work_.path(), work_.path());
}

EngineTest::~EngineTest() {
  FontEngineShutdown();
  for (size_t slot = 1; slot <= limits::kDeviceSlots; ++slot) FreeDeviceSlot(static_cast<int>(slot));
}

// One slot an orientation, as the font layer has it.
int EngineTest::Device(int32_t orientation, int32_t dpi) {
  // The slot can be updated only once it exists, so new ones are created until the update
  // succeeds.
  const DeviceSlot device = {{dpi, dpi}, {1800, 1800}, {dpi, dpi}, orientation};
  while (!UpdateDeviceSlot(orientation + 1, device)) CreateDeviceSlot(device);
  return orientation + 1;
}

FontRequest EngineTest::Request(std::string_view name, int32_t size, int32_t orientation, int32_t dpi) {
  FaceInfo query;
  query.name = name;
  query.size_decipoints = size;
  query.outline_kind = kOutlineExactNameOnly;
  return FindFont(Device(orientation, dpi), query).value();
}

FontRequest EngineTest::Load(const TestFont& font, int32_t orientation, int32_t dpi) {
  work_.Write("test.qx1", font.File());
  EXPECT_TRUE(FontEngineAddFontFile("test.qx1"));
  return Request(font.faces[0].Name(), kSize, orientation, dpi);
}

}  // namespace kvx::test
