/*
 * Reading and writing share one layout: bracketed headings with indented entries below them.
 * ReadFontMap keeps the current section while it walks the lines, and TakeEntry turns an entry
 * into the catalogue font that it stands for. Entries of the base sections only pass their
 * download status to an equal font already listed; optional and download entries are appended as
 * new fonts.
 */
#include "fonts/catalogue/font_map.h"

#include <fstream>

#include "fonts/catalogue/catalogue.h"
#include "fonts/catalogue/font_map_line.h"
#include "runtime/log.h"

namespace kvx {
namespace {

constexpr size_t kMaxLoggedPathLength = 205;

// A base section lists the built-in fonts first: from its first line that is none of them it goes on as kWinFonts.
enum class Section { kNone, kBase, kWinFonts, kOptional, kDownload };

Section SectionOf(std::string_view line) {
  if (line.starts_with("[Base")) return Section::kBase;
  if (line.starts_with("[Optional")) return Section::kOptional;
  return line.starts_with("[Download") ? Section::kDownload : Section::kNone;
}

CAvailFont* MarkBuiltinFont(const CAvailFontList& list, const CAvailFont& entry) {
  CAvailFont* font = list.FindEqual(entry);
  if (font) font->download_status = entry.download_status;
  return font;
}

// The catalogued font that the entry stands for; null when it is ignored.
const CAvailFont* TakeEntry(FontCatalogue& catalogue, Section& section, const CAvailFont& entry) {
  // The change lasts until the next heading, so a later entry that equals a base font is still
  // looked up in win_fonts.
  if (section == Section::kBase && !catalogue.base.FindEqual(entry)) section = Section::kWinFonts;
  switch (section) {
    case Section::kBase: return MarkBuiltinFont(catalogue.base, entry);
    case Section::kWinFonts: return MarkBuiltinFont(catalogue.win_fonts, entry);
    case Section::kOptional: return &catalogue.optional.Append(std::make_unique<CAvailFont>(entry));
    case Section::kDownload: return &catalogue.downloads.Append(std::make_unique<CAvailFont>(entry));
    case Section::kNone: break;
  }
  return nullptr;
}

void WriteList(std::ostream& file, const CAvailFontList& list) {
  // The header line starts with a semicolon in the first column, so IsEntryLine rejects it when
  // the file is read back.
  if (list.size() > 0) file << FormatHeader() << '\n';
  for (const auto& font : list) {
    if (!font->transient && !font->name.empty()) file << FormatLine(*font, font.get() == Catalogue().default_font);
  }
}

}  // namespace

bool ReadFontMap(const std::string& path) {
  // Runs before the path is looked at, so a failed read also leaves fresh lists.
  ResetFontListsForJob();
  if (path.empty()) return false;
  std::ifstream file(path);
  if (!file) {
    if (path.size() <= kMaxLoggedPathLength) LogWarning("Cannot open fontmap file : " + path);
    return false;
  }

  FontCatalogue& catalogue = EditCatalogue();
  Section section = Section::kNone;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with('[')) section = SectionOf(line);
    if (!IsEntryLine(line)) continue;
    const CAvailFont* font = TakeEntry(catalogue, section, ParseLine(line));
    // The last starred entry that stands for a font wins; a starred one that is ignored changes
    // nothing.
    if (font && IsDefaultMarker(line)) catalogue.default_font = font;
  }
  return true;
}

bool WriteFontMap(const std::string& path) {
  std::ofstream file(path);
  file << "[Base]\n";
  WriteList(file, Catalogue().base);
  // No heading of its own is needed: on reading, the first entry that base lacks moves the section
  // on.
  WriteList(file, Catalogue().win_fonts);
  file << "[Optional]\n";
  WriteList(file, Catalogue().optional);
  file << "[Download]\n";
  WriteList(file, Catalogue().downloads);
  // Errors may surface only when the buffer is written out. A file that never opened also ends
  // here as false.
  return file.flush().good();
}

}  // namespace kvx
