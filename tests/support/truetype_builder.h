// Makes small TrueType fonts for tests, sound or damaged.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace kvx::test {

// Each value as a big-endian 16-bit word.
std::string Words(std::initializer_list<int> values);
// The data with the word at `offset` replaced.
std::string WithWord(std::string data, size_t offset, int value);

struct GlyphPoint {
  int x = 0;
  int y = 0;
  bool on_curve = true;
};

struct GlyphComponent {
  int glyph = 0;
  int dx = 0;
  int dy = 0;
  std::vector<int> matrix;    // 2.14 numbers: none, a scale, an x and a y scale, or two by two
  bool match_points = false;  // dx and dy are point numbers
};

// The 'glyf' data of one glyph.
std::string SimpleGlyph(const std::vector<std::vector<GlyphPoint>>& contours);
std::string BoxGlyph(int x0, int y0, int x1, int y1);
std::string CompositeGlyph(const std::vector<GlyphComponent>& components);

struct NameEntry {
  int platform = 1;  // texts of platform 3 are written as UTF-16, with encoding 1
  int id = 0;
  std::u16string text;
};
std::string NameTable(const std::vector<NameEntry>& entries);

// A 'cmap' table around ready-made subtables.
std::string CmapTable(const std::vector<std::string>& subtables);
std::string CmapFormat4(const std::map<int, int>& glyph_by_unicode);

// Tables by tag, and the file that holds them.
using SfntTables = std::map<std::string, std::string>;
std::string SfntFile(const SfntTables& tables);

// Resources of one type, numbered from 501.
std::string ResourceFork(const std::string& type, const std::vector<std::string>& resources);

struct TrueTypeBuilder {
  struct Glyph {
    int advance = 0;
    std::string data;
  };

  int units_per_em = 1000;
  int mac_style = 0;
  int line_gap = 0;
  int max_points = 2000;
  bool long_offsets = true;
  std::vector<Glyph> glyphs = {{500, BoxGlyph(100, 0, 400, 700)}};
  std::map<int, int> glyph_by_unicode;
  std::vector<NameEntry> names = {{1, 0, u"No rights"}, {1, 1, u"Sample"}, {1, 2, u"Plain"}, {1, 4, u"Sample Plain"}};

  // Returns the glyph's index.
  int Add(int unicode, std::string data, int advance = 600);

  // cmap, glyf, head, hhea, hmtx, loca, maxp and name.
  SfntTables Tables() const;
  std::string File() const { return SfntFile(Tables()); }
};

}  // namespace kvx::test
