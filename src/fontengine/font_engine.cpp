#include "fontengine/font_engine.h"

#include <algorithm>
#include <unordered_set>

#include "fontengine/font_cache.h"
#include "fontengine/font_directory.h"
#include "fontengine/symbol_sets.h"
#include "runtime/byte_reader.h"
#include "runtime/file_names.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr std::string_view kFaceFilterListName = "vgf.lst";

using Listing = std::vector<FileFindData>;

struct Engine {
  bool initialised = false;
  std::string directory;  // of the last scan
  std::vector<uint16_t> face_filter;
  // The listing of which the file table is the exact image; nothing when there is none.
  std::optional<Listing> scanned;
};

Engine engine;
// Never reset, so that a request from before a shutdown cannot name another file.
uint32_t last_file_id = 0;

bool IsFontFile(const FileFindData& entry) { return EndsWithIgnoreCase(entry.name, "QX1"); }
bool IsFaceFilterList(const FileFindData& entry) { return EqualsIgnoreCase(entry.name, kFaceFilterListName); }

// The font files and the face filter list. Of those whose names differ only in letter case, the first hides the others.
Listing ListFontDirectory() {
  Listing listing;
  std::unordered_set<std::string> names;
  for (FileFindData& entry : FileFindAll("*.*")) {
    const bool wanted = IsFontFile(entry) || IsFaceFilterList(entry);
    if (wanted && names.insert(ToUpper(entry.name)).second) listing.push_back(std::move(entry));
  }
  return listing;
}

std::vector<uint16_t> ReadFaceFilterList() {
  const auto file = FileReadAll(kFaceFilterListName);
  ByteReader reader(file ? file->bytes() : Bytes());
  std::vector<uint16_t> typefaces(reader.U16LE());
  for (uint16_t& typeface : typefaces) typeface = reader.U16LE();
  return reader.ok() ? typefaces : std::vector<uint16_t>();
}

template <typename Table>
auto FindByName(Table& files, std::string_view name) {
  return std::ranges::find_if(files, [&](const auto& file) { return EqualsIgnoreCase(file->name, name); });
}

// Puts a fresh version of the file in the place of the old one, or last. Null when its face list is damaged.
FontFileRecord* ReloadFontFile(FontFileTable& files, std::string_view name) {
  auto file = std::make_shared<FontFileRecord>();
  file->name = name;
  const bool sound = LoadFontFileFaces(*file);

  const auto old = FindByName(files, name);
  file->id = old == files.end() ? ++last_file_id : (*old)->id;
  (old == files.end() ? files.emplace_back() : *old) = file;
  return sound ? file.get() : nullptr;
}

// Reads the faces of a listed file unless they are known already. False when they are damaged.
bool RefreshFontFile(FontFileTable& files, const FileFindData& entry) {
  if (const auto known = FindByName(files, entry.name); known != files.end() && (*known)->listed_as == entry) {
    return true;
  }
  FontFileRecord* file = ReloadFontFile(files, entry.name);
  // One without faces is tried again next time: it may just have been unreadable.
  if (file && !file->faces.empty()) file->listed_as = entry;
  return file != nullptr;
}

void NoteFontFilesChanged() {
  engine.scanned.reset();
  PurgeFontCache([](const FontInstance& instance) { return FindFontFile(instance.file->id) != instance.file; });
}

void InstallFontFiles(FontFileTable files) {
  BuildFaceIndex(std::move(files), engine.face_filter);
  NoteFontFilesChanged();
}

void ScanFontDirectory() {
  if (engine.directory != GetWorkDir()) {
    InstallFontFiles({});
    engine.directory = GetWorkDir();
  }
  Listing listing = ListFontDirectory();
  if (engine.scanned == listing) return;

  FontFileTable known = GetFontFiles();
  FontFileTable files;
  for (const FileFindData& entry : listing) {
    if (!IsFontFile(entry)) continue;
    RefreshFontFile(known, entry);
    files.push_back(*FindByName(known, entry.name));
    files.back()->filtered = true;
  }
  engine.face_filter = std::ranges::any_of(listing, IsFaceFilterList) ? ReadFaceFilterList() : std::vector<uint16_t>();

  const bool complete = std::ranges::all_of(files, [](const auto& file) { return file->listed_as.has_value(); });
  InstallFontFiles(std::move(files));
  if (complete) engine.scanned = std::move(listing);
}

}  // namespace

bool FontEngineInit(bool rescan) {
  if (rescan || !engine.initialised) {
    ScanFontDirectory();
    ForgetEscapementChanges();
    if (GetFaceInfo().empty()) return false;
    engine.initialised = true;
  }
  SelectDefaultSymbolSet();
  return true;
}

void FontEngineShutdown() {
  engine = {};
  InstallFontFiles({});
  FreeSymbolSetTable();
}

// Adds to the index rather than building it again: a job may convert thousands of downloads.
bool FontEngineAddFontFile(std::string_view name) {
  if (!engine.initialised) return FontEngineInit();
  auto file = std::make_shared<FontFileRecord>();
  file->name = BaseName(name);
  const bool sound = LoadFontFileFaces(*file);
  const auto old = FindByName(GetFontFiles(), file->name);
  file->id = old == GetFontFiles().end() ? ++last_file_id : (*old)->id;
  AddToFaceIndex(std::move(file), engine.face_filter);
  NoteFontFilesChanged();
  return sound;
}

void FontEngineForgetFontFile(std::string_view name) {
  const auto file = FindByName(GetFontFiles(), BaseName(name));
  if (file == GetFontFiles().end()) return;
  RemoveFromFaceIndex((*file)->id);
  NoteFontFilesChanged();
}

bool FontEngineAddNewFiles() {
  if (!engine.initialised) return FontEngineInit();
  FontFileTable files = GetFontFiles();
  bool sound = true;
  for (const FileFindData& entry : ListFontDirectory()) {
    if (IsFontFile(entry) && !RefreshFontFile(files, entry)) sound = false;
  }
  InstallFontFiles(std::move(files));
  return sound;
}

}  // namespace kvx
