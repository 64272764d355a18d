/*
 * Builds downloadable PCL fonts as byte strings, from header and character descriptions up to
 * complete command sequences. The Data methods lay out the binary records, and the Download
 * functions wrap them in commands that first select the font number or character code. Segmented
 * formats and TrueType characters also carry a checksum over part of their bytes.
 */
#include "support/soft_fonts.h"

#include <algorithm>

#include "support/pcl_text.h"

namespace kvx::test {
namespace {

// Masking lets callers pass wider or negative numbers and keep just the low byte.
int Pair(int high, int low) { return (high & 0xFF) << 8 | (low & 0xFF); }

// The data, a reserved byte, and the byte that brings the data's sum to 0.
std::string WithChecksum(const std::string& data) {
  int sum = 0;
  for (const char byte : data) sum += byte;
  // For a sum of 300, -300 leaves 212 in the low byte; 300 + 212 = 512, a multiple of 256. Whether
  // char is signed makes no difference to that byte.
  return data + Words({Pair(0, -sum)});
}

std::string SegmentedData(const SoftFontHeader& header) {
  std::string data = Words({header.scale_factor, 100, 50, Pair(1, 0)});
  auto segments = header.segments;
  // An entry with this id and no contents closes the segment list.
  segments.emplace_back("\xFF\xFF", "");
  for (const auto& [id, contents] : segments) {
    const int size = static_cast<int>(contents.size());
    // Format 16 has a 32-bit size, high word first; format 15 has one word, so its segments must
    // stay below 65536 bytes.
    data += id + (header.format == 16 ? Words({size >> 16, size}) : Words({size})) + contents;
  }
  return WithChecksum(data);
}

std::string PackedRow(std::string_view row) {
  std::string bytes((row.size() + 7) / 8, '\0');
  for (size_t x = 0; x < row.size(); ++x) bytes[x / 8] |= static_cast<char>(row[x] == '#' ? 0x80 >> x % 8 : 0);
  return bytes;
}

std::string RunLengths(std::string_view row) {
  std::string runs;
  // Runs alternate starting with '.', so "##." becomes 0, 2, 1. A run over 255 is split by an
  // empty run of the other kind: 300 dots become 255, 0, 45.
  for (char dot = '.'; !row.empty(); dot = dot == '.' ? '#' : '.') {
    const size_t run = std::min({row.find_first_not_of(dot), row.size(), size_t{255}});
    runs += static_cast<char>(run);
    row.remove_prefix(run);
  }
  return runs;
}

}  // namespace

std::string SoftFontHeader::Data() const {
  const bool segmented = format == 15 || format == 16;
  // The size stops before the segments: 64 common bytes, plus 4 for the two resolutions or 8 for
  // the four words that open SegmentedData.
  const int size = segmented ? 72 : format == 20 ? 68 : 64;
  std::string data = Words({size, Pair(format, font_type), style & 0xFF00, 30, 40, 50, Pair(orientation, proportional),
                            symbol_set, pitch, height, 0, Pair(width_type, style), Pair(stroke_weight, typeface),
                            Pair(typeface >> 8, serif_style)});
  data.resize(48);
  data += name;
  // Pads or cuts the name to 16 bytes so that what follows starts at offset 64.
  data.resize(64);
  if (format == 20) data += Words({dpi, dpi});
  return segmented ? data + SegmentedData(*this) : data;
}

SoftFontHeader TrueTypeHeader(const SfntTables& tables, int format) {
  SfntTables global = tables;
  // Glyph outlines travel with the separate characters, so the header's GT segment goes without
  // them and their lookup tables.
  for (const char* tag : {"cmap", "glyf", "loca", "name"}) global.erase(tag);
  return {.format = format, .pitch = 500, .height = 0, .segments = {{"GT", SfntFile(global)}}};
}

SoftFontHeader UniversalBitmapHeader(int dpi) {
  return {.format = 16, .font_type = 3, .segments = {{"BR", Words({dpi, dpi})}}};
}

std::string BitmapCharacter::Data() const {
  const size_t width = std::min(picture.find('\n'), picture.size());
  // The last row needs its newline too: "##\n##" has 5 characters, and 5 / 3 counts one row.
  const size_t height = picture.size() / (width + 1);
  const auto row = [&](size_t y) { return std::string_view(picture).substr(y * (width + 1), width); };

  std::string data = Words({Pair(4, 0), Pair(14, compressed ? 2 : 1), Pair(orientation, 0), left, top,
                            static_cast<int>(width), static_cast<int>(height), 4 * advance});
  for (size_t y = 0; y < height; ++y) {
    int repeats = 0;
    // Equal rows below are folded into one count of up to 255. The loop moves y along, so the
    // outer loop resumes at the first differing row.
    for (; compressed && repeats < 255 && y + 1 < height && row(y + 1) == row(y); ++y) ++repeats;
    data += compressed ? static_cast<char>(repeats) + RunLengths(row(y)) : PackedRow(row(y));
  }
  return data;
}

std::string SolidPicture(int width, int height) {
  std::string picture;
  for (int y = 0; y < height; ++y) picture += std::string(width, '#') + '\n';
  return picture;
}

std::string TrueTypeCharacter(int glyph_id, std::string_view glyph) {
  // The stored size includes its own word and the glyph id, hence the 4; the checksum leaves out
  // the two words in front.
  return Words({Pair(15, 0), Pair(2, 15)}) +
         WithChecksum(Words({static_cast<int>(glyph.size()) + 4, glyph_id}) + std::string(glyph));
}

std::string DownloadHeader(int font_id, const SoftFontHeader& header) {
  return Pcl("~*c" + std::to_string(font_id) + "D") + Block(")s", header.Data());
}

std::string DownloadCharacter(int code, std::string_view data, size_t block_bytes) {
  std::string commands = Pcl("~*c" + std::to_string(code) + "E") + Block("(s", data.substr(0, block_bytes));
  // Continuation blocks spend two bytes on a repeated format byte and a 1, so 250 bytes in blocks
  // of 100 go as 100, 98 and 52. Data longer than one block needs block_bytes above 2, or the loop
  // wouldn't advance.
  for (size_t sent = block_bytes; sent < data.size(); sent += block_bytes - 2) {
    commands += Block("(s", Words({Pair(data[0], 1)}) + std::string(data.substr(sent, block_bytes - 2)));
  }
  return commands;
}

std::string DownloadTrueTypeFont(int font_id, const SoftFontHeader& header, const TrueTypeBuilder& font) {
  std::vector<int> codes(font.glyphs.size(), 0xFFFF);
  // Inverts the character map. Glyphs without a character keep 0xFFFF, and if several characters
  // share a glyph, the last one visited wins.
  for (const auto& [unicode, glyph] : font.glyph_by_unicode) codes[glyph] = unicode;
  std::string commands = DownloadHeader(font_id, header);
  // Glyph 0 is not sent.
  for (int glyph = 1; glyph < std::ssize(codes); ++glyph) {
    commands += DownloadCharacter(codes[glyph], TrueTypeCharacter(glyph, font.glyphs[glyph].data));
  }
  return commands;
}

}  // namespace kvx::test
