/*
 * Holds macros, symbol sets and soft fonts in one list per kind, and can write them all back as
 * PCL. A definition first has its bytes accepted by MakeResourceData and only then replaces what
 * its ID held. For writing, an overload of WriteResource gives the form of each kind, and
 * WriteList runs it over a list. Fonts can also be found by handle, through a walk over the list.
 */
#include "job/resource_store.h"

#include <algorithm>
#include <utility>

#include "job/resource_list.h"
#include "runtime/text.h"

namespace kvx {
namespace {

struct ResourceStore {
  ResourceList<MacroNode> macros;
  ResourceList<ResourceData> symbol_sets;
  ResourceList<std::shared_ptr<SoftFontNode>> soft_fonts;
};

ResourceStore store;

// A soft font is also catalogued, tabled and given a face, which the bytes of its header pay for.
constexpr int64_t kSoftFontBookkeepingBytes = 2048;

const SoftFontNode* FindSoftFontByHandle(InputOffset handle) {
  for (const auto& [id, font] : store.soft_fonts) {
    if (font->handle() == handle) return font.get();
  }
  return nullptr;
}

bool WriteResource(const OutputSink& sink, uint16_t id, const MacroNode& macro) {
  // The body takes up the sequence that began the recording, and must close the one that ended it.
  std::string body(AsText(*macro.body));
  if (!body.empty()) body.back() = ToUpper(body.back());
  // The array need not hold a NUL, so its size goes along; the prefix may have zero, one or two
  // characters.
  const std::string_view prefix = UpToNul({macro.escape_prefix.data(), macro.escape_prefix.size()});
  // Sets the macro ID and starts the definition, so that the prefix and body that follow are
  // recorded again when they are read.
  return SinkWriteString(sink, Format("\x1b&f%dY\x1b&f0X", id)) &&
         SinkWriteString(sink, prefix.empty() ? "" : '\x1b' + std::string(prefix)) && SinkWriteString(sink, body);
}

bool WriteResource(const OutputSink& sink, uint16_t id, const ResourceData& symbol_set) {
  // Sets the symbol set ID and then announces the number of raw bytes, so the reader does not take
  // them for commands.
  return SinkWriteString(sink, Format("\x1b*c%dR\x1b(f%zuW", id, symbol_set->size())) && SinkWrite(sink, *symbol_set);
}

bool WriteResource(const OutputSink& sink, uint16_t id, const std::shared_ptr<SoftFontNode>& font) {
  return SinkWriteString(sink, Format("\x1b*c%dD", id)) && font->WriteSoftFontPcl(sink);
}

template <typename Resource>
bool WriteList(const OutputSink& sink, const ResourceList<Resource>& list, std::string_view after_each) {
  return std::all_of(list.begin(), list.end(), [&](const auto& entry) {
    // The closing sequence carries no resource ID of its own: it acts on the ID that WriteResource
    // has just set, so it must follow directly. The first failed write ends the walk.
    return WriteResource(sink, entry.first, entry.second) && SinkWriteString(sink, after_each);
  });
}

}  // namespace

void FreeAllResources() { store = {}; }

bool WriteResources(const OutputSink& sink, bool make_permanent) {
  // A resource is temporary when it is defined, so permanence takes a further sequence after each.
  // With make_permanent it goes to all of them, whatever they are in the store.
  return WriteList(sink, store.macros, make_permanent ? "\x1b&f10X" : "") &&
         WriteList(sink, store.symbol_sets, make_permanent ? "\x1b*c5S" : "") &&
         WriteList(sink, store.soft_fonts, make_permanent ? "\x1b*c5F" : "");
}

void DefineMacro(uint16_t id, std::array<char, 2> escape_prefix, ByteVector body) {
  ResourceData data = MakeResourceData(std::move(body));
  // After a refusal the old macro stays under its ID. It also still counts towards the limit while
  // the new body is being made, since Define releases it later.
  if (!data) return;
  store.macros.Define(id, {std::move(data), escape_prefix});
}

// The pointer leads into the store: deleting the macro ends its life, and a new definition changes
// what it shows.
const MacroNode* GetMacro(uint16_t id) { return store.macros.Find(id); }
void SetMacroPermanence(uint16_t id, bool permanent) { store.macros.SetPermanence(id, permanent); }
// Removes the entry at once, but gives up only the store's share of the body; input that is still
// reading it holds its own.
void MarkMacroDeleted(uint16_t id) { store.macros.Delete(id); }
void MarkTemporaryMacrosDeleted() { store.macros.DeleteTemporary(); }
void MarkAllMacrosDeleted() { store.macros.DeleteAll(); }

void DefineSymbolSet(uint16_t id, Bytes definition) {
  // The definition is only a view of bytes owned elsewhere, so the store makes a copy.
  ResourceData data = MakeResourceData({definition.begin(), definition.end()});
  if (!data) return;
  store.symbol_sets.Define(id, std::move(data));
}

std::shared_ptr<SoftFontNode> DefineSoftFontHeader(uint16_t id, InputOffset handle, ByteVector header, bool rewritten) {
  ResourceData data = MakeResourceData(std::move(header), kSoftFontBookkeepingBytes);
  if (!data) return nullptr;
  auto font = std::make_shared<SoftFontNode>(handle, std::move(data), rewritten);
  // The store and the caller share one font, so what the caller does to it shows in the store.
  store.soft_fonts.Define(id, font);
  return font;
}

std::shared_ptr<SoftFontNode> FindSoftFont(uint16_t id) {
  const auto* font = store.soft_fonts.Find(id);
  // Returns a share, so the font outlives a deletion for as long as the caller holds it.
  return font ? *font : nullptr;
}

void SetFontPermanence(uint16_t id, bool permanent) { store.soft_fonts.SetPermanence(id, permanent); }
void MarkFontDeleted(uint16_t id) { store.soft_fonts.Delete(id); }
void MarkTemporaryFontsDeleted() { store.soft_fonts.DeleteTemporary(); }
void MarkAllFontsDeleted() { store.soft_fonts.DeleteAll(); }

bool WriteSoftFontPclByHandle(InputOffset handle, const OutputSink& sink) {
  const SoftFontNode* font = FindSoftFontByHandle(handle);
  // An unknown handle gives false, just as a failed write does.
  return font && font->WriteSoftFontPcl(sink);
}

bool SoftFontHasCharsByHandle(InputOffset handle) {
  const SoftFontNode* font = FindSoftFontByHandle(handle);
  return font && font->HasChars();
}

}  // namespace kvx
