/*
 * Lays out a QX1 file in memory: file header, face record, size record, then the glyph set with
 * its header, width table, glyph offset table and glyphs. The constructor reserves the space
 * before the glyphs, each added glyph is appended and fills in its two table entries, and Finish
 * writes the headers. These come last because the set's length and bounding box are known only
 * after the last glyph.
 */
#include "converter/softfont/qx1_bitmap_writer.h"

namespace kvx {
namespace {

constexpr uint16_t kFaceRecordOffset = sizeof(QX1Header);
constexpr uint16_t kSizeRecordOffset = kFaceRecordOffset + sizeof(QX1FaceRecord);
constexpr uint16_t kSetOffset = kSizeRecordOffset + sizeof(QX1SizeRecord);
constexpr uint16_t kWidthTableOffset = sizeof(QX1BitmapSetHeader);

constexpr uint16_t kDefaultAdvance = 250;
// What stands for the rows of a glyph that has none.
constexpr size_t kNoRowsBytes = 2;

// Offsets in the set header count from the start of the set. A width takes 2 bytes, so with 224
// codes the glyph table starts 448 bytes after the width table and takes 896 bytes itself. The box
// starts as one dot at the reference point and grows with the glyphs.
QX1BitmapSetHeader SetHeader(uint16_t first_code, uint16_t code_count, Resolution resolution) {
  return {.format = {1, 1},
          .first_code = first_code,
          .glyph_count = code_count,
          .x_dpi = static_cast<uint16_t>(resolution.x),
          .y_dpi = static_cast<uint16_t>(resolution.y),
          .bold_smear_x = 4,
          .bold_smear_y = 4,
          .slant = kQX1Slant15Degrees,
          .box = {0, 0, 1, 1},
          .tables = {.widths = {kDefaultAdvance, kDefaultAdvance, kDefaultAdvance},
                     .width_table_offsets = {kWidthTableOffset},
                     .glyph_table_offset = kWidthTableOffset + 2u * code_count}};
}

QX1Header FileHeader(const QX1BitmapSetHeader& set) {
  return {.magic = kQX1Magic,
          .format_version = 1,
          .format_flags = 1,
          .units_per_em = kQX1UnitsPerEm,
          .face_count = 1,
          .size_record_count = 1,
          .first_code = set.first_code,
          .code_count = set.glyph_count,
          .font_box = set.box,
          .slant = set.slant,
          .smear = {4, 2},
          .face_record_offset = kFaceRecordOffset,
          .face_record_length = sizeof(QX1FaceRecord),
          .size_record_offset = kSizeRecordOffset,
          .size_record_length = sizeof(QX1SizeRecord)};
}

QX1FaceRecord FaceRecord(std::string_view name, uint16_t typeface) {
  QX1FaceRecord face = MakeFaceRecord(typeface);
  face.face_class = 8;
  face.SetName(name);
  return face;
}

constexpr QX1SizeRecord kSizeRecord = {.kind = QX1SetKind::kBitmap,
                                       .set_offset = kSetOffset,
                                       .width_percent = 100,
                                       .set_header_length = sizeof(QX1BitmapSetHeader)};

}  // namespace

QX1BitmapWriter::QX1BitmapWriter(uint16_t first_code, uint16_t code_count, Resolution resolution)
    : set_(SetHeader(first_code, code_count, resolution)) {
  file_.Fill(kSetOffset + set_.tables.glyph_table_offset + code_count * sizeof(uint32_t));
}

void QX1BitmapWriter::AddGlyph(uint16_t code, const FBMGlyphInfo* glyph) {
  if (glyph) {
    BeginGlyph(code, glyph->box, glyph->advance);
  } else {
    BeginGlyph(code, {}, 0);
  }
  if (glyph && !glyph->rows.empty()) {
    file_.Append(glyph->rows);
  } else {
    file_.Fill(kNoRowsBytes);
  }
}

// Points the table entries of the space at a new glyph, so one that AddGlyph wrote for it before
// stays in the file but is no longer referred to. The box has a width but no height, as there are
// no dots.
void QX1BitmapWriter::AddSpaceGlyph(int16_t width_dots) {
  BeginGlyph(' ', {.width = width_dots}, width_dots);
  file_.Fill(kNoRowsBytes);
}

ByteVector QX1BitmapWriter::Finish(std::string_view face_name, uint16_t typeface) {
  set_.set_length = static_cast<uint32_t>(file_.size() - kSetOffset);
  file_.WriteAt(0, FileHeader(set_));
  file_.WriteAt(kFaceRecordOffset, FaceRecord(face_name, typeface));
  file_.WriteAt(kSizeRecordOffset, kSizeRecord);
  file_.WriteAt(kSetOffset, set_);
  return file_.Release();
}

// The code must lie within the set, since its distance from the first code addresses both tables.
void QX1BitmapWriter::BeginGlyph(uint16_t code, const Rect& box, int16_t advance) {
  const size_t index = code - set_.first_code;
  file_.WriteAt(kSetOffset + kWidthTableOffset + index * sizeof advance, advance);
  // Taken before the glyph header is appended, so that it points at that header.
  const auto offset = static_cast<uint32_t>(file_.size() - kSetOffset);
  file_.WriteAt(kSetOffset + set_.tables.glyph_table_offset + index * sizeof offset, offset);

  const QX1BitmapGlyphHeader glyph = {static_cast<int16_t>(box.x), static_cast<int16_t>(box.y),
                                      static_cast<int16_t>(box.right()), static_cast<int16_t>(box.bottom())};
  file_.Write(glyph);
  const QX1Box font = set_.box;
  // Joins the two boxes: {0, 0, 1, 1} and a glyph from (-2, -10) to (8, 3) give {-2, -10, 8, 3}.
  // An empty box at the reference point changes nothing.
  set_.box = {std::min(font.x0, glyph.x0), std::min(font.y0, glyph.y0), std::max(font.x1, glyph.x1),
              std::max(font.y1, glyph.y1)};
}

}  // namespace kvx
