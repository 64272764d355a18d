/*
 * Builds a cmap table with a Macintosh subtable of format 0 and a Windows symbol subtable of
 * format 4. BuildCodeMaps resolves each of the 256 codes to the number under which the font knows
 * its character and then to a glyph, filling one array per platform. The Macintosh array is
 * written as it is, while the Windows one is cut into segments whose glyph lists still point into
 * it, so the maps must outlive the writing.
 */
#include "converter/softfont/rebuilt_cmap.h"

#include <array>
#include <map>

#include "converter/softfont/sfnt_writer.h"
#include "converter/truetype/character_map.h"
#include "formats/glyph_names.h"

namespace kvx {
namespace {

constexpr size_t kCodeCount = 256;
// A header of 4 bytes and two records of 8 bytes come first.
constexpr uint16_t kMacSubtableOffset = 20;
constexpr uint16_t kMacSubtableBytes = 6 + kCodeCount;

// Glyph IDs by character code, 0 for none.
struct CodeMaps {
  std::array<uint8_t, kCodeCount> macintosh = {};
  std::array<uint16_t, kCodeCount> windows = {};
};

// 0 for a code that the Windows character set leaves undefined.
uint16_t WinAnsiUnicode(uint16_t code) {
  const uint16_t unicode = Cp1252ToUnicode(static_cast<uint8_t>(code));
  return unicode >= 0x7F && unicode < 0xA0 ? 0 : unicode;
}

// The number under which the font downloads the character that `code` prints.
std::optional<uint16_t> CharacterForCode(const SoftFontFile& font, uint16_t code) {
  if (!IsUnboundFontType(font.header.font_type)) return code;
  if (font.symbol_set) {
    // A code below the first wraps round, as 32 - 33 does to 65535, and so falls outside the map
    // like one beyond its end.
    const size_t index = static_cast<uint16_t>(code - font.symbol_set->first_code);
    return index < font.symbol_set->map.size() ? std::optional(font.symbol_set->map[index]) : std::nullopt;
  }
  const uint16_t unicode = WinAnsiUnicode(code);
  if (unicode == 0) return std::nullopt;
  if (font.header.font_type == kFontTypeUnboundByUnicode) return unicode;
  // Index 0 is the space, but also stands for "none".
  const uint16_t index = ConvertGlyphCode(unicode, GlyphCodeKind::kUnicode, GlyphCodeKind::kSymbolIndex);
  return index != 0 || unicode == ' ' ? std::optional(index) : std::nullopt;
}

uint16_t MacintoshCode(const CPclFontDesc& header, uint16_t character) {
  const bool by_index = header.font_type == kFontTypeUnboundByIndex;
  // The characters of a bound font are plain codes, read here as those of the Windows character
  // set.
  return ConvertGlyphCode(IsUnboundFontType(header.font_type) ? character : WinAnsiUnicode(character),
                          by_index ? GlyphCodeKind::kSymbolIndex : GlyphCodeKind::kUnicode, GlyphCodeKind::kMacintosh);
}

CodeMaps BuildCodeMaps(const SoftFontFile& font, uint16_t glyph_count) {
  std::map<uint16_t, uint16_t> glyph_of_character;
  for (const auto& [code, descriptor] : font.characters) {
    // A glyph ID from glyph_count up would point past the glyphs of the rebuilt font.
    if (code != kComponentCode && descriptor.glyph_id < glyph_count) glyph_of_character[code] = descriptor.glyph_id;
  }

  CodeMaps maps;
  for (uint16_t code = 0; code < kCodeCount; ++code) {
    const std::optional<uint16_t> character = CharacterForCode(font, code);
    const auto found = character ? glyph_of_character.find(*character) : glyph_of_character.end();
    if (found == glyph_of_character.end()) continue;
    // The two arrays go by different codes: an e with an acute accent is 0xE9 for Windows but 0x8E
    // for the Macintosh.
    maps.windows[code] = found->second;
    // Whatever the glyph list lacks comes back as the space.
    const uint16_t mac_code = MacintoshCode(font.header, *character);
    if (mac_code < kCodeCount && (mac_code != ' ' || code == ' ')) {
      maps.macintosh[mac_code] = static_cast<uint8_t>(found->second);
    }
  }
  return maps;
}

// A run of consecutive codes. Its glyphs are the codes plus `delta`, unless they are listed.
struct Segment {
  uint16_t first = 0;
  uint16_t last = 0;
  uint16_t delta = 0;
  std::span<const uint16_t> listed;
};

Segment MakeSegment(uint16_t first, std::span<const uint16_t> glyphs) {
  const auto last = static_cast<uint16_t>(first + glyphs.size() - 1);
  // Glyphs 5, 6 and 7 from code 0xF041 give delta 0x0FC4, as the sum is taken modulo 65536; glyphs
  // 5 and 9 share no delta and are listed. The run must not be empty.
  const bool consecutive =
      std::ranges::adjacent_find(glyphs, [](uint16_t a, uint16_t b) { return b != a + 1; }) == glyphs.end();
  return consecutive ? Segment{first, last, static_cast<uint16_t>(glyphs[0] - first)} : Segment{first, last, 0, glyphs};
}

std::vector<Segment> FindSegments(std::span<const uint16_t> glyphs) {
  std::vector<Segment> segments;
  for (auto first = glyphs.begin(); first != glyphs.end();) {
    // A zero ends a run: glyphs 3, 4, 0, 9 give one segment for the first two codes and another
    // for the fourth.
    const auto end = std::find(first, glyphs.end(), 0);
    const auto code = static_cast<uint16_t>(kFirstSymbolCode + (first - glyphs.begin()));
    if (end != first) segments.push_back(MakeSegment(code, {first, end}));
    first = end != first ? end : end + 1;
  }
  // Format 4 requires a last segment at 0xFFFF; delta 1 sends that code to glyph 0.
  segments.push_back({0xFFFF, 0xFFFF, 1});
  return segments;
}

void WriteFormat4(ByteWriter& out, const std::vector<Segment>& segments) {
  const size_t count = segments.size();
  ByteWriter range_offsets;
  ByteWriter listed_glyphs;
  for (const Segment& segment : segments) {
    // Format 4 counts this distance in bytes from the entry itself to its first listed glyph: for
    // the second of 3 segments, with nothing listed before, it is 6 - 2 + 0 = 4.
    const size_t distance = 2 * count - range_offsets.size() + listed_glyphs.size();
    range_offsets.U16BE(segment.listed.empty() ? 0 : static_cast<uint16_t>(distance));
    for (const uint16_t glyph : segment.listed) listed_glyphs.U16BE(glyph);
  }

  out.U16BE(4);
  // There are 14 bytes of fixed fields, 2 reserved ones and four arrays of 2 bytes a segment: 3
  // segments and 5 listed glyphs make 16 + 24 + 10 = 50.
  out.U16BE(static_cast<uint16_t>(16 + 8 * count + listed_glyphs.size()));
  out.U16BE(0);  // language
  out.U16BE(static_cast<uint16_t>(2 * count));
  WriteSearchFields(out, count, 2);
  for (const Segment& segment : segments) out.U16BE(segment.last);
  out.U16BE(0);  // reserved
  for (const Segment& segment : segments) out.U16BE(segment.first);
  for (const Segment& segment : segments) out.U16BE(segment.delta);
  out.Append(range_offsets.bytes());
  out.Append(listed_glyphs.bytes());
}

}  // namespace

ByteVector BuildCmapTable(const SoftFontFile& font, uint16_t glyph_count) {
  const CodeMaps maps = BuildCodeMaps(font, glyph_count);
  ByteWriter out;
  WriteWords(out, {0, 2});  // version, subtables
  // Offsets are 32 bits wide, hence the zero word before each; the records must go by ascending
  // platform.
  WriteWords(out, {kPlatformMacintosh, 0, 0, kMacSubtableOffset});
  WriteWords(out, {kPlatformWindows, 0, 0, kMacSubtableOffset + kMacSubtableBytes});
  WriteWords(out, {0, kMacSubtableBytes, 0});  // format, length, language
  out.Append(maps.macintosh);
  WriteFormat4(out, FindSegments(maps.windows));
  return out.Release();
}

}  // namespace kvx
