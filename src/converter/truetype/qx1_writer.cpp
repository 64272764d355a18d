#include "converter/truetype/qx1_writer.h"

#include <algorithm>
#include <cstring>

#include "runtime/byte_writer.h"

namespace kvx {
namespace {

constexpr size_t kLongNameBytes = 256;

// The explicit length keeps the closing NUL in the view: ten characters and the NUL make 11. From
// the pointer alone it would stop before the NUL.
constexpr std::string_view kCopyrightMarker{"ZORIMCOPR:\0", 11};
// A marker that starts further than this from the end is not found, which leaves room for a notice
// of 256 - 11 = 245 bytes.
constexpr size_t kTrailerSearchBytes = 256;
constexpr size_t kTrailerTextLength = 127;

struct QX1KernBlock {
  uint16_t version = 2;
  uint16_t length = 0;  // with the pairs that follow
  uint16_t points_per_inch = 72;
  uint16_t units_per_em = kQX1UnitsPerEm;
  uint16_t pair_count = 0;
};

// The long form differs only in its name field. WriteLongFaceRecord must write exactly this many
// bytes, since the header gives it as the length of each face record.
uint16_t FaceRecordLength(const QX1OutlineFont& font) {
  return sizeof(QX1FaceRecord) + (font.long_name ? kLongNameBytes - sizeof(QX1FaceRecord::name) : 0);
}

QX1Box Union(QX1Box a, QX1Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Complete but for the set length.
QX1OutlineSetHeader MakeSetHeader(const QX1OutlineFont& font) {
  // Inside out, so that the first glyph sets every edge: with x from 50 to 600, min(10000, 50)
  // gives 50 and max(-10000, 600) gives 600.
  QX1Box box{kUnmeasured, kUnmeasured, -kUnmeasured, -kUnmeasured};
  uint16_t smallest_width = kUnmeasured;
  uint16_t largest_width = 0;
  for (const auto& glyph : font.glyphs) {
    if (!glyph) continue;
    box = Union(box, glyph->box);
    smallest_width = std::min(smallest_width, glyph->width);
    largest_width = std::max(largest_width, glyph->width);
  }
  const uint16_t first_width = !font.glyphs.empty() && font.glyphs.front() ? font.glyphs.front()->width : 0;

  QX1OutlineSetHeader set = font.set;
  set.glyph_count = static_cast<uint16_t>(font.glyphs.size());
  set.box = box;
  // The widths come straight after the set header and the glyph offsets after those, 448 bytes
  // further on for 224 glyphs. WriteGlyphs must keep to the same layout.
  set.tables = {.widths = {first_width, smallest_width, largest_width},
                .width_table_offsets = {sizeof set},
                .glyph_table_offset = static_cast<uint32_t>(sizeof set + set.glyph_count * sizeof(uint16_t))};
  return set;
}

QX1Header MakeHeader(const QX1OutlineFont& font, const QX1OutlineSetHeader& set) {
  return {.magic = kQX1Magic,
          .format_version = 1,
          .format_flags = 1,
          .units_per_em = set.units_per_em,
          .face_count = static_cast<uint16_t>(font.faces.size()),
          .size_record_count = 1,
          .first_code = set.first_code,
          .code_count = set.glyph_count,
          .font_box = set.box,
          .slant = set.slant,
          .smear = {set.bold_smear, set.hollow_pen},
          .face_record_offset = sizeof(QX1Header),
          .face_record_length = FaceRecordLength(font),
          .size_record_offset = static_cast<uint16_t>(sizeof(QX1Header) + font.faces.size() * FaceRecordLength(font)),
          .size_record_length = sizeof(QX1SizeRecord)};
}

void WriteLongFaceRecord(const QX1FaceRecord& face, std::string_view name, ByteWriter& out) {
  const Bytes fields(reinterpret_cast<const uint8_t*>(&face), sizeof face);
  // Cut to 255 so that at least one byte of fill follows: a name of 5 characters gets 251.
  name = name.substr(0, kLongNameBytes - 1);
  out.Append(fields.first(offsetof(QX1FaceRecord, name)));
  out.Append(AsBytes(name));
  out.Fill(kLongNameBytes - name.size());
  out.Append(fields.subspan(offsetof(QX1FaceRecord, face_class)));
}

void WriteFaces(const QX1OutlineFont& font, ByteWriter& out) {
  for (const QX1FaceRecord& face : font.faces) {
    if (font.long_name) {
      WriteLongFaceRecord(face, *font.long_name, out);
    } else {
      out.Write(face);
    }
  }
}

// The width table, the glyph offset table and the glyphs.
void WriteGlyphs(const QX1OutlineFont& font, size_t set_offset, ByteWriter& out) {
  const QX1OutlineGlyph empty;
  const size_t count = font.glyphs.size();
  const size_t widths = out.size();
  const size_t offsets = widths + count * sizeof(uint16_t);
  // Reserves both tables, 6 bytes a glyph, so that glyphs can be appended while their entries are
  // patched in. With 3 glyphs the widths take bytes 0 to 5 and the offsets 6 to 17.
  out.Fill(count * (sizeof(uint16_t) + sizeof(uint32_t)));

  for (size_t i = 0; i < count; ++i) {
    const QX1OutlineGlyph& glyph = font.glyphs[i] ? *font.glyphs[i] : empty;
    out.WriteAt(widths + i * sizeof(uint16_t), glyph.width);
    out.WriteAt(offsets + i * sizeof(uint32_t), static_cast<uint32_t>(out.size() - set_offset));
    // Both lengths are stored in 16 bits, so neither part may reach 65536 bytes.
    out.Write(QX1GlyphHeader{.fill_rule = QX1FillRule::kNonZero,
                             .box = glyph.box,
                             .program_length = static_cast<uint16_t>(glyph.program.size()),
                             .rules_length = static_cast<uint16_t>(glyph.rules.size())});
    out.Append(glyph.program);
    out.Append(glyph.rules);
  }
}

void WriteKernBlock(std::span<const QX1KernPair> pairs, ByteWriter& out) {
  out.WriteAt(offsetof(QX1Header, kern_block_offset), static_cast<uint32_t>(out.size()));
  out.Write(QX1KernBlock{.length = static_cast<uint16_t>(sizeof(QX1KernBlock) + pairs.size_bytes()),
                         .pair_count = static_cast<uint16_t>(pairs.size())});
  out.Append({reinterpret_cast<const uint8_t*>(pairs.data()), pairs.size_bytes()});
}

// Neither a length nor a closing NUL is written: the text runs to the end of the file, so this
// must be appended last.
void WriteCopyrightTrailer(std::string_view copyright, ByteWriter& out) {
  out.Append(AsBytes(kCopyrightMarker));
  out.Append(AsBytes(copyright));
}

static_assert(sizeof(QX1KernBlock) == 10 && sizeof(QX1KernPair) == 4);

}  // namespace

ByteVector WriteQX1OutlineFont(const QX1OutlineFont& font) {
  QX1OutlineSetHeader set = MakeSetHeader(font);
  ByteWriter out;
  out.Write(MakeHeader(font, set));
  WriteFaces(font, out);

  const size_t set_offset = out.size() + sizeof(QX1SizeRecord);
  out.Write(QX1SizeRecord{.kind = QX1SetKind::kOutline,
                          .set_offset = static_cast<uint32_t>(set_offset),
                          .builtin_variant = font.builtin_variant,
                          .width_percent = font.width_percent,
                          .set_header_length = sizeof set});
  out.Fill(sizeof set);
  WriteGlyphs(font, set_offset, out);
  if (font.kerning) WriteKernBlock(*font.kerning, out);
  // Measured after the kern block, which therefore counts towards the set, and before the trailer,
  // which does not.
  set.set_length = static_cast<uint32_t>(out.size() - set_offset);
  out.WriteAt(set_offset, set);

  if (font.copyright) WriteCopyrightTrailer(*font.copyright, out);
  return out.Release();
}

std::optional<std::string> ReadCopyrightTrailer(Bytes file) {
  // The minimum keeps a file shorter than the search window from being overrun.
  const std::string_view tail = AsText(file.last(std::min(file.size(), kTrailerSearchBytes)));
  const size_t marker = tail.find(kCopyrightMarker);
  if (marker == std::string_view::npos) return std::nullopt;
  return std::string(UpToNul(tail.substr(marker + kCopyrightMarker.size(), kTrailerTextLength)));
}

}  // namespace kvx
