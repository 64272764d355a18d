/*
 * Builds TrueType data as byte strings, from the inside out: words make glyphs, Tables joins the
 * glyphs with their metrics, names and character map, and SfntFile or ResourceFork wraps the
 * result. Offsets are taken from the length of what has been appended so far, so an entry must be
 * written before its data is added. Checksums and binary search fields are left at zero, so these
 * fonts suit only readers that do not rely on them.
 */
#include "support/truetype_builder.h"

#include <utility>

namespace kvx::test {
namespace {

template <typename Container>
int Count(const Container& items) {
  return static_cast<int>(items.size());
}

std::string Long(size_t value) { return Words({static_cast<int>(value >> 16), static_cast<int>(value & 0xFFFF)}); }

std::string Zeros(size_t count) { return std::string(count, '\0'); }

}  // namespace

std::string Words(std::initializer_list<int> values) {
  std::string data;
  // Only the low 16 bits count: -1 and 0xFFFF both give two 0xFF bytes, and 70000 becomes 4464.
  for (const int value : values) data += {static_cast<char>(value >> 8), static_cast<char>(value)};
  return data;
}

// Works on its own copy, so the caller's data stays whole. An offset past the end throws
// std::out_of_range.
std::string WithWord(std::string data, size_t offset, int value) { return data.replace(offset, 2, Words({value})); }

std::string SimpleGlyph(const std::vector<std::vector<GlyphPoint>>& contours) {
  std::string ends, flags, xs, ys;
  // Declared outside the loops because coordinates are stored as steps from the previous point,
  // also from one contour to the next.
  GlyphPoint previous;
  for (const auto& contour : contours) {
    for (const GlyphPoint& point : contour) {
      flags += static_cast<char>(point.on_curve);
      xs += Words({point.x - previous.x});
      ys += Words({point.y - previous.y});
      previous = point;
    }
    // There is one flag byte to a point, so this is the index of the contour's last point: two
    // contours of four points give 3 and 7.
    ends += Words({Count(flags) - 1});
  }
  return Words({Count(contours), 0, 0, 0, 0}) + ends + Words({0}) + flags + xs + ys;
}

std::string BoxGlyph(int x0, int y0, int x1, int y1) { return SimpleGlyph({{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}}); }

std::string CompositeGlyph(const std::vector<GlyphComponent>& components) {
  // Indexed by the number of matrix entries: 1 is a single scale, 2 an x and a y scale, 4 a full
  // matrix.
  constexpr int kFlagByMatrixSize[] = {0, 0x08, 0x40, 0, 0x80};
  std::string data = Words({-1, 0, 0, 0, 0});
  for (const GlyphComponent& component : components) {
    // Bit 0 says that the arguments are words, bit 1 that they are offsets rather than point
    // numbers. 0x20 announces a further component, so the last one must go without it.
    const int flags = (component.match_points ? 1 : 3) | kFlagByMatrixSize[component.matrix.size()] |
                      (&component == &components.back() ? 0 : 0x20);
    data += Words({flags, component.glyph, component.dx, component.dy});
    for (const int entry : component.matrix) data += Words({entry});
  }
  return data;
}

std::string NameTable(const std::vector<NameEntry>& entries) {
  std::string records, texts;
  for (const NameEntry& entry : entries) {
    const bool wide = entry.platform == 3;
    const int start = Count(texts);
    // Platform 3 keeps both bytes of a unit; for the others the high byte is cut off.
    for (const char16_t unit : entry.text) texts += Words({unit}).substr(wide ? 0 : 1);
    records += Words({entry.platform, wide, 0, entry.id, Count(texts) - start, start});
  }
  return Words({0, Count(entries), 6 + Count(records)}) + records + texts;
}

std::string CmapTable(const std::vector<std::string>& subtables) {
  std::string records, bodies;
  for (const std::string& subtable : subtables) {
    // Offsets count from the start of the table: 4 bytes of header, 8 for each record, then the
    // bodies so far. A lone subtable starts at 12.
    records += Words({3, 1}) + Long(4 + 8 * subtables.size() + bodies.size());
    bodies += subtable;
  }
  return Words({0, Count(subtables)}) + records + bodies;
}

// Each character is a segment of its own, so one string serves as both the end and the start
// codes. The map's order gives the ascending codes the format needs.
std::string CmapFormat4(const std::map<int, int>& glyph_by_unicode) {
  std::string codes, deltas;
  for (const auto& [unicode, glyph] : glyph_by_unicode) {
    codes += Words({unicode});
    // The reader adds the delta to the code modulo 65536: glyph 1 for code 65 is stored as -64.
    deltas += Words({glyph - unicode});
  }
  // The format must close with a segment for 0xFFFF; a delta of 1 wraps it round to glyph 0.
  codes += Words({0xFFFF});
  deltas += Words({1});
  return Words({4, 16 + 4 * Count(codes), 0, Count(codes), 0, 0, 0}) + codes + Words({0}) + codes + deltas +
         Zeros(codes.size());
}

std::string SfntFile(const SfntTables& tables) {
  std::string directory, bodies;
  for (const auto& [tag, table] : tables) {
    directory += tag + Long(0) + Long(12 + 16 * tables.size() + bodies.size()) + Long(table.size());
    // Pads to a multiple of four, while the directory keeps the true length. The outer remainder
    // turns a padding of 4 into 0.
    bodies += table + Zeros((4 - table.size() % 4) % 4);
  }
  return Words({1, 0, Count(tables), 0, 0, 0}) + directory + bodies;
}

std::string ResourceFork(const std::string& type, const std::vector<std::string>& resources) {
  constexpr size_t kDataStart = 256;
  std::string data, references;
  int id = 501;
  for (const std::string& resource : resources) {
    references += Words({id++, -1}) + Long(data.size()) + Long(0);
    data += Long(resource.size()) + resource;
  }
  // The type list starts 28 bytes into the map, at the third word after the zeros, which is the
  // number of types less one. The references follow 10 bytes after that point.
  const std::string map = Zeros(24) + Words({28, 0, 0}) + type + Words({Count(resources) - 1, 10}) + references;
  const std::string header = Long(kDataStart) + Long(kDataStart + data.size()) + Long(data.size()) + Long(map.size());
  return header + Zeros(kDataStart - header.size()) + data + map;
}

int TrueTypeBuilder::Add(int unicode, std::string data, int advance) {
  glyphs.push_back({advance, std::move(data)});
  return glyph_by_unicode[unicode] = Count(glyphs) - 1;
}

SfntTables TrueTypeBuilder::Tables() const {
  std::string glyf, loca, hmtx;
  // Runs before each glyph and once after the last, because a glyph's length is the difference of
  // two neighbouring entries. Short entries hold half the offset, which is why glyphs are padded
  // to an even length.
  const auto mark = [&] { loca += long_offsets ? Long(glyf.size()) : Words({Count(glyf) / 2}); };
  for (const Glyph& glyph : glyphs) {
    mark();
    glyf += glyph.data + Zeros(glyph.data.size() % 2);
    hmtx += Words({glyph.advance, 0});
  }
  mark();
  return {
      {"cmap", CmapTable({CmapFormat4(glyph_by_unicode)})},
      {"glyf", glyf},
      {"head", Words({1, 0, 1, 0, 0, 0, 0x5F0F, 0x3CF5, 0, units_per_em}) + Zeros(16) +
                   Words({0, -units_per_em / 4, units_per_em, units_per_em, mac_style, 8, 2, long_offsets, 0})},
      {"hhea", Words({1, 0, units_per_em, -units_per_em / 4, line_gap}) + Zeros(24) + Words({Count(glyphs)})},
      {"hmtx", hmtx},
      {"loca", loca},
      {"maxp", Words({1, 0, Count(glyphs), max_points, 512, max_points, 512}) + Zeros(18)},
      {"name", NameTable(names)},
  };
}

}  // namespace kvx::test
