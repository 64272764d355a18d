#include "converter/softfont/truetype_rebuild.h"

#include "converter/messages.h"
#include "converter/softfont/rebuilt_cmap.h"
#include "converter/softfont/rebuilt_style_tables.h"
#include "converter/softfont/sfnt_writer.h"
#include "converter/softfont/soft_font_file.h"
#include "converter/truetype/numbers.h"
#include "runtime/files.h"

namespace kvx {
namespace {

// The tables taken over from the header, with the length below which each is of no use. A table that places, maps or
// names glyphs is never taken over: it would speak of the whole font, not of what was downloaded.
struct CopiedTable {
  std::string_view tag;
  size_t least_bytes;
};
constexpr CopiedTable kCopiedTables[] = {{"cvt ", 0}, {"fpgm", 0},  {"head", 54}, {"hhea", 36},
                                         {"hmtx", 0}, {"maxp", 32}, {"post", 32}, {"prep", 0}};

constexpr size_t kHeadUnitsPerEm = 18;
constexpr size_t kHeadYMin = 38;
constexpr size_t kHeadYMax = 42;
constexpr size_t kHeadIndexToLocFormat = 50;
constexpr size_t kHheaMetricCount = 34;
constexpr size_t kMaxpGlyphCount = 4;
constexpr uint16_t kLongOffsets = 1;

uint16_t WordAt(Bytes table, size_t offset) { return ByteReader(table, offset).U16BE(); }

void SetWordAt(ByteVector& table, size_t offset, uint16_t value) {
  table[offset] = static_cast<uint8_t>(value >> 8);
  table[offset + 1] = static_cast<uint8_t>(value);
}

// A "GT" segment is laid out like a TrueType file. A table of a later segment replaces one of an earlier segment.
SfntTables CopyGlobalTables(const CPclSegmentList& segments) {
  std::map<std::string_view, Bytes> found;
  for (const CPclFontSegment& segment : segments.segments) {
    if (segment.id != SegmentId("GT")) continue;
    ByteReader directory(segment.data, 4);
    const uint16_t count = directory.U16BE();
    directory.Skip(6);  // search fields
    for (int i = 0; i < count && directory.ok(); ++i) {
      const auto kind = std::ranges::find(kCopiedTables, AsText(directory.Take(4)), &CopiedTable::tag);
      directory.Skip(4);  // checksum
      ByteReader in(segment.data, directory.U32BE());
      const Bytes data = in.Take(directory.U32BE());
      if (kind != std::end(kCopiedTables) && in.ok() && data.size() >= kind->least_bytes) found[kind->tag] = data;
    }
  }

  SfntTables tables;
  for (const auto& [tag, data] : found) tables[tag].assign(data.begin(), data.end());
  return tables;
}

// By glyph ID, null where nothing was downloaded. The first download as a character wins; it replaces one as a part.
std::vector<const SoftFontCharacter*> ListGlyphs(const SoftFontFile& font, uint16_t glyph_count) {
  std::vector<const SoftFontCharacter*> glyphs(glyph_count);
  for (const SoftFontCharacter& character : font.characters) {
    if (character.descriptor.glyph_id >= glyph_count) continue;
    const SoftFontCharacter*& listed = glyphs[character.descriptor.glyph_id];
    if (!listed || listed->code == kComponentCode) listed = &character;
  }
  return glyphs;
}

void BuildGlyfAndLoca(std::span<const SoftFontCharacter* const> glyphs, SfntTables& tables) {
  ByteWriter glyf;
  ByteWriter loca;
  for (const SoftFontCharacter* glyph : glyphs) {
    PadToLong(glyf);
    loca.U32BE(static_cast<uint32_t>(glyf.size()));
    if (glyph) glyf.Append(glyph->descriptor.glyph_data);
  }
  loca.U32BE(static_cast<uint32_t>(glyf.size()));
  tables["glyf"] = glyf.Release();
  tables["loca"] = loca.Release();
  SetWordAt(tables["head"], kHeadIndexToLocFormat, kLongOffsets);
}

uint16_t AdvanceOf(size_t glyph_id, Bytes hmtx, size_t long_count) {
  return long_count == 0 ? 0 : WordAt(hmtx, 4 * std::min(glyph_id, long_count - 1));
}

// Gives every glyph a metric of its own, and returns the average advance. What the copied table lacks is 0.
uint16_t BuildHmtx(std::span<const SoftFontCharacter* const> glyphs, SfntTables& tables) {
  const Bytes copied = tables["hmtx"];
  const size_t long_count = WordAt(tables["hhea"], kHheaMetricCount);
  ByteVector hmtx(4 * glyphs.size());
  size_t advance_sum = 0;
  for (size_t id = 0; id < glyphs.size(); ++id) {
    if (!glyphs[id]) continue;
    const uint16_t advance = AdvanceOf(id, copied, long_count);
    SetWordAt(hmtx, 4 * id, advance);
    SetWordAt(hmtx, 4 * id + 2, WordAt(copied, id < long_count ? 4 * id + 2 : 2 * (long_count + id)));
    if (glyphs[id]->code != kComponentCode) advance_sum += advance;
  }
  tables["hmtx"] = std::move(hmtx);
  SetWordAt(tables["hhea"], kHheaMetricCount, static_cast<uint16_t>(glyphs.size()));
  return glyphs.empty() ? 0 : static_cast<uint16_t>(advance_sum / glyphs.size());
}

void BuildMissingTables(const SoftFontFile& font, std::string_view source_path, SfntTables& tables) {
  const uint16_t glyph_count = WordAt(tables["maxp"], kMaxpGlyphCount);
  const std::vector<const SoftFontCharacter*> glyphs = ListGlyphs(font, glyph_count);
  BuildGlyfAndLoca(glyphs, tables);

  const Bytes head = tables["head"];
  const RebuiltMeasures measures = {.units_per_em = WordAt(head, kHeadUnitsPerEm),
                                    .y_min = static_cast<int16_t>(WordAt(head, kHeadYMin)),
                                    .y_max = static_cast<int16_t>(WordAt(head, kHeadYMax)),
                                    .average_advance = BuildHmtx(glyphs, tables),
                                    .glyph_count = glyph_count};
  tables["OS/2"] = BuildOs2Table(font.header, measures);
  tables["cmap"] = BuildCmapTable(font, glyph_count);
  tables["name"] = BuildNameTable(font.header, source_path);
  if (!tables.contains("post")) tables["post"] = BuildPostTable(font.header, glyph_count);
}

uint16_t RebuiltWidthValue(const CPclFontDesc& header) {
  return header.scale_factor == 0 ? 0 : static_cast<uint16_t>(header.pitch * 1000 / header.scale_factor);
}

std::nullopt_t CannotOpen(std::string_view path) {
  ReportConverterMessageArgs(ConverterMessage::kCantOpen, {path});
  return std::nullopt;
}

}  // namespace

std::optional<RebuiltTrueType> BuildTrueTypeFromSoftFont(std::string_view soft_font_path,
                                                         std::string_view truetype_path) {
  const std::optional<FileContents> file = FileReadAll(soft_font_path);
  if (!file) return CannotOpen(soft_font_path);
  SoftFontFile font = ReadSoftFontFile(file->bytes());
  std::erase_if(font.characters,
                [](const auto& character) { return character.descriptor.format != kCharacterTrueType; });

  SfntTables tables = CopyGlobalTables(font.header.segment_list);
  if (!tables.contains("head") || !tables.contains("hhea") || !tables.contains("maxp")) return std::nullopt;
  BuildMissingTables(font, soft_font_path, tables);

  if (!FileWriteAll(truetype_path, WriteSfntFile(tables))) return CannotOpen(MakeWorkPath(truetype_path));
  return RebuiltTrueType{RebuiltWidthValue(font.header)};
}

ConvertedGlyphWidths::ConvertedGlyphWidths(const CPclFontDesc& header) {
  SfntTables tables = CopyGlobalTables(header.segment_list);
  const uint16_t units_per_em = WordAt(tables["head"], kHeadUnitsPerEm);
  const size_t long_count = WordAt(tables["hhea"], kHheaMetricCount);
  glyph_count_ = WordAt(tables["maxp"], kMaxpGlyphCount);
  if (units_per_em == 0 || long_count == 0) return;

  const Bytes hmtx = tables["hmtx"];
  const size_t first_absent = CeilDiv<size_t>(hmtx.size(), 4);
  for (size_t id = 0; id < long_count && id <= first_absent; ++id) {
    widths_.push_back(Saturate<uint16_t>(ScaleToThousand(AdvanceOf(id, hmtx, long_count), units_per_em)));
  }
}

uint16_t ConvertedGlyphWidths::Of(uint16_t glyph_id) const {
  // Glyph 0 stands for "none" in a character map.
  if (glyph_id == 0 || glyph_id >= glyph_count_ || widths_.empty()) return 0;
  return widths_[std::min<size_t>(glyph_id, widths_.size() - 1)];
}

}  // namespace kvx
