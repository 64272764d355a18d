/*
 * Decodes the bitmap of a downloaded PCL character into rows of dots, turned upright.
 * DecodeBitmapCharacter checks the data class and the declared size, lets one of two decoders
 * append rows to an empty glyph, and turns the result if the character lies on its side or head.
 * The decoders raise the box height with each row, so a short image gives a lower glyph.
 */
#include "converter/softfont/bitmap_character.h"

#include <bit>
#include <cstring>

#include "runtime/byte_reader.h"

namespace kvx {
namespace {

// A set bit is paper and a cleared bit is ink, the reverse of the PCL data; ink is therefore drawn
// by clearing bits.
constexpr uint8_t kPaper = 0xFF;

// The bits of a byte from dot `x` on.
uint8_t MaskFrom(int32_t x) { return static_cast<uint8_t>(0xFF >> (x & 7)); }
// The bits of a byte after dot `x`.
uint8_t MaskAfter(int32_t x) { return static_cast<uint8_t>(0x7F >> (x & 7)); }

// The pointer is good only until the next call, because growing the rows may move them.
uint8_t* AddPaperRow(FBMGlyphInfo& glyph) {
  glyph.rows.resize(glyph.rows.size() + glyph.RowBytes(), kPaper);
  ++glyph.box.height;
  return glyph.rows.data() + glyph.rows.size() - glyph.RowBytes();
}

// Both ends are included. Dots 3 to 5 lie in one byte: keep_before is 0xE0 and MaskAfter gives
// 0x03, so the byte is ANDed with 0xE3.
void InkRun(uint8_t* row, int32_t first, int32_t last) {
  const uint8_t keep_before = static_cast<uint8_t>(~MaskFrom(first));
  uint8_t* const first_byte = row + first / 8;
  uint8_t* const last_byte = row + last / 8;
  if (first_byte == last_byte) {
    *first_byte &= keep_before | MaskAfter(last);
    return;
  }
  *first_byte &= keep_before;
  std::fill(first_byte + 1, last_byte, uint8_t{0});
  *last_byte &= MaskAfter(last);
}

void DecodeUncompressedRows(ByteReader in, int32_t height, FBMGlyphInfo& glyph) {
  while (glyph.box.height < height && !in.AtEnd()) {
    uint8_t* const row = AddPaperRow(glyph);
    std::ranges::transform(in.TakeUpTo(glyph.RowBytes()), row, [](uint8_t ink) { return static_cast<uint8_t>(~ink); });
    // Padding bits must be paper, since TurnClockwise would take them for dots outside the box. A
    // width of 10 sets the last six bits.
    row[glyph.RowBytes() - 1] |= MaskAfter(glyph.box.width - 1);
  }
}

// A row is its repeat count, then the lengths of runs of paper and ink in turn.
void DecodeCompressedRows(ByteReader in, int32_t height, FBMGlyphInfo& glyph) {
  const size_t row_bytes = glyph.RowBytes();
  while (glyph.box.height < height && !in.AtEnd()) {
    // The row itself counts too: with 7 of 10 rows done, a count of 5 gives only 2 copies.
    const int32_t repeats = std::min<int32_t>(in.U8(), height - glyph.box.height - 1);
    uint8_t* const row = AddPaperRow(glyph);
    bool ink = false;
    for (int32_t x = 0; x < glyph.box.width && !in.AtEnd(); ink = !ink) {
      const int32_t end = std::min(x + in.U8(), glyph.box.width);
      // A run may be empty and still switches the colour, so a row that begins with ink starts
      // with a paper run of 0.
      if (ink && end > x) InkRun(row, x, end - 1);
      x = end;
    }
    for (int32_t i = 0; i < repeats; ++i) {
      uint8_t* const copy = AddPaperRow(glyph);
      // The source is found from the new pointer, as the earlier one may be stale.
      std::memcpy(copy, copy - row_bytes, row_bytes);
    }
  }
}

// How many quarter turns counter-clockwise the character lies on the sheet.
int32_t TurnsOf(int8_t orientation) {
  if (orientation < 0) return IsSideways(orientation) ? 1 : 2;
  return orientation <= 3 ? orientation : 0;
}

// Clockwise about the reference point.
Rect TurnBox(Rect box, int32_t turns) {
  // The corner (x, y) goes to (-y, x), with y pointing down; taking off the height makes it the
  // top left again. {2, -5, 3, 4} becomes {1, 2, 4, 3}.
  for (int32_t i = 0; i < turns; ++i) box = {-box.y - box.height, box.x, box.height, box.width};
  return box;
}

FBMGlyphInfo TurnClockwise(const FBMGlyphInfo& glyph, int32_t turns) {
  FBMGlyphInfo turned{TurnBox(glyph.box, turns), glyph.advance};
  const size_t from_row_bytes = glyph.RowBytes();
  const size_t to_row_bytes = turned.RowBytes();
  turned.rows.resize(to_row_bytes * turned.box.height, kPaper);

  for (int32_t y = 0; y < glyph.box.height; ++y) {
    for (size_t i = 0; i < from_row_bytes; ++i) {
      // Each round clears the lowest set bit: 0x14 gives dots 5 and then 3.
      for (unsigned ink = kPaper ^ glyph.rows[y * from_row_bytes + i]; ink != 0; ink &= ink - 1) {
        const int32_t x = static_cast<int32_t>(i) * 8 + 7 - std::countr_zero(ink);
        const Rect dot = TurnBox({glyph.box.x + x, glyph.box.y + y, 1, 1}, turns);
        const int32_t column = dot.x - turned.box.x;
        turned.rows[(dot.y - turned.box.y) * to_row_bytes + column / 8] &= static_cast<uint8_t>(~(0x80 >> column % 8));
      }
    }
  }
  return turned;
}

bool FitsSixteenBits(const Rect& box) {
  return std::min(box.x, box.y) >= INT16_MIN &&
         std::max<int64_t>({box.right(), box.bottom(), box.width, box.height}) <= INT16_MAX;
}

}  // namespace

std::optional<int16_t> BitmapCharacterAdvance(const CPclCharDesc& character) {
  if (character.data_class != kClassUncompressed && character.data_class != kClassCompressed) return std::nullopt;
  // Delta X is in quarter dots, and a positive one is rounded up: 9 gives 3.
  return static_cast<int16_t>((static_cast<int16_t>(character.delta_x) + 3) / 4);
}

std::optional<FBMGlyphInfo> DecodeBitmapCharacter(const CPclCharDesc& character, size_t max_bytes) {
  const std::optional<int16_t> advance = BitmapCharacterAdvance(character);
  if (!advance) return std::nullopt;
  const int32_t turns = TurnsOf(static_cast<int8_t>(character.orientation));
  const Rect box = {static_cast<int16_t>(character.left_offset), -static_cast<int16_t>(character.top_offset),
                    character.width, character.height};

  FBMGlyphInfo glyph{{box.x, box.y, box.width, 0}, *advance};
  // Checked on the declared size before any row is allocated, and on the turned box because
  // turning moves its edges.
  const bool too_large = glyph.RowBytes() * box.height > max_bytes || !FitsSixteenBits(TurnBox(box, turns));
  // A blank or oversized character keeps its advance, so that the text after it stays in place.
  if (box.empty() || too_large) return FBMGlyphInfo{.advance = *advance};

  const auto decode_rows = character.data_class == kClassCompressed ? DecodeCompressedRows : DecodeUncompressedRows;
  decode_rows(ByteReader(character.image), box.height, glyph);
  if (turns != 0) return TurnClockwise(glyph, turns);
  return glyph;
}

}  // namespace kvx
