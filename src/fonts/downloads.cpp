#include "fonts/downloads.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "fontengine/escapement.h"
#include "fonts/activation.h"
#include "fonts/catalogue/catalogue.h"
#include "fonts/catalogue/font_choice.h"
#include "fonts/download/converted_font.h"
#include "fonts/download/download_table.h"
#include "fonts/download/resolution_segment.h"
#include "fonts/loaded_fonts.h"
#include "formats/softfont_character.h"
#include "job/allowance.h"
#include "job/resource_store.h"
#include "runtime/log.h"
#include "runtime/settings.h"

namespace kvx {
namespace {

constexpr size_t kBytesCopiedPerWork = 8;
constexpr size_t kWorkPerMovedRecord = 4;

struct DownloadState {
  std::optional<uint16_t> font_id = 0;
  std::optional<uint16_t> code = 0;
  CDlFontTable table;
};

DownloadState state;

std::optional<uint16_t> As16Bits(int32_t value) {
  return std::in_range<uint16_t>(value) ? std::optional(static_cast<uint16_t>(value)) : std::nullopt;
}

InputOffset OffsetOf(Bytes block) { return GetInputOffset() - std::ssize(block); }

CDlCharRef ReferenceTo(uint16_t code, Bytes block) { return {code, Saturate<uint32_t>(block.size()), OffsetOf(block)}; }

// Most commands look through all downloads, which is work to be paid for when there are thousands.
bool ChargeSearch() { return ChargeWork(Catalogue().downloads.size()); }

CDlFontRec* RecordOf(uint16_t font_id) { return state.table.Find(font_id, GetInputOffset()); }

// Takes the versions that have ended out of the table and the catalogue. Loaded fonts keep their faces.
void RemoveEndedVersions() {
  const InputOffset now = GetInputOffset();
  const std::vector<uint16_t> ended = state.table.RemoveEnded(now);
  if (ended.empty()) return;
  // The records behind them have moved up. A refusal stops the job once this command is done.
  static_cast<void>(ChargeWork(Catalogue().downloads.size() * kWorkPerMovedRecord));
  CAvailFontList& downloads = EditCatalogue().downloads;
  for (const uint16_t font_id : ended) downloads.EndOlderVersions(font_id, now);
  downloads.RemoveEnded(now);
}

void EndFont(uint16_t font_id) {
  if (CDlFontRec* record = RecordOf(font_id)) record->EndAt(GetInputOffset(), true);
  RemoveEndedVersions();
}

void EndAllFonts(bool permanent_too) {
  state.table.EndAllAt(GetInputOffset(), permanent_too);
  RemoveEndedVersions();
}

void CatalogueDownloadRecord(const CDlFontRec& record, std::shared_ptr<const SoftFontNode> font) {
  auto entry = std::make_unique<CAvailDlFont>(record.GetAvailDlFont());
  entry->converted = std::make_shared<ConvertedFont>(std::move(font), entry->type, record.BaseName());
  EditCatalogue().downloads.AddDownload(std::move(entry), record.created_at);
}

void RegisterDownloadFont(uint16_t font_id, std::shared_ptr<const SoftFontNode> font) {
  CPclFontDesc header = CPclFontDesc::Read(font->header(), font_id);
  if (IsDeskJetFormat(header.format)) return LogWarning("Can't convert Deskjet download fonts");
  const bool is_bitmap = header.format == kHeaderBitmap || header.format == kHeaderResolutionBitmap;
  if (!is_bitmap && !header.IsIntellifont() && !header.IsTrueType()) {
    return LogWarning("Unknown download font - ignored");
  }
  const CDlFontRec& record = state.table.Add({.header = std::move(header), .created_at = font->handle()});
  if (GetSettings().convert_downloads) CatalogueDownloadRecord(record, std::move(font));
}

// Null for a font that is not catalogued.
std::shared_ptr<ConvertedFont> FaceOf(uint16_t font_id) {
  for (const CAvailFont* font : Catalogue().downloads.WithId(font_id)) {
    if (font->converted) return font->converted;
  }
  return nullptr;
}

// Leaves the old face to the text that was set in it; the font goes on with a new one.
std::shared_ptr<ConvertedFont> ReplaceFace(const std::shared_ptr<ConvertedFont>& face) {
  std::shared_ptr<ConvertedFont> successor = face->MakeSuccessor();
  face->Freeze();
  for (const auto& font : EditCatalogue().downloads) {
    if (font->converted != face) continue;
    font->converted = successor;
    font->name.clear();
  }
  return successor;
}

// Has `change` define, extend or delete a character, and keeps the font's face in step.
template <typename Change>
bool ChangeChar(uint16_t font_id, SoftFontNode& font, uint16_t code, bool replaces_data, Change change) {
  std::shared_ptr<ConvertedFont> face = FaceOf(font_id);
  // A font that failed without characters gets another try with its first.
  if (face && (face->failed() ? !font.HasChars() : face->ChangeWouldAlterPage(code, replaces_data))) {
    face = ReplaceFace(face);
  }
  if (!change()) return false;
  if (face && !face->failed()) face->NoteCharChanged(code);
  return true;
}

const LoadedFont* FindLoadedDownload(const ConvertedFont* face) {
  for (FontHandle handle = 0; handle < LoadedFontHandleEnd(); ++handle) {
    const LoadedFont* font = GetLoadedFont(handle);
    if (font && font->key.download.get() == face) return font;
  }
  return nullptr;
}

// A space that reaches a proportional bitmap font already in use becomes its HMI.
void TakeHmiFromSpace(uint16_t font_id, Bytes space) {
  CAvailFont* font = Catalogue().downloads.FindValidById(font_id, GetInputOffset());
  if (!font || !font->converted || font->type != FontType::kBitmap || !font->IsProportional()) return;
  const LoadedFont* loaded = FindLoadedDownload(font->converted.get());
  const FaceInfo* face = loaded ? FindFaceByName(font->name) : nullptr;
  if (!face) return;

  const uint16_t advance = CPclCharDesc::Read(space).delta_x;
  const auto escapement = GetCharEscapementInto(loaded->request, ' ' - face->first_code, advance, kInternalResolution);
  if (escapement.value_or(0) <= 0) return;
  EditCatalogue();
  font->hmi = PitchOfWidth(*escapement);
}

void DeleteCharacter(uint16_t font_id) {
  const std::shared_ptr<SoftFontNode> font = FindSoftFont(font_id);
  if (!font || !state.code) return;
  const uint16_t code = font->StoredCode(*state.code);
  if (!font->Char(code).empty()) ChangeChar(font_id, *font, code, true, [&] { return font->DeleteChar(code), true; });
}

void SetPermanence(uint16_t font_id, bool permanent) {
  SetFontPermanence(font_id, permanent);
  if (CDlFontRec* record = RecordOf(font_id)) record->permanent = permanent;
}

FontChange ControlOneFont(FontOperation operation, uint16_t font_id, FontHandle selected_font) {
  switch (operation) {
    case FontOperation::kDeleteFont:
      ReleaseFontId(font_id);
      MarkFontDeleted(font_id);
      EndFont(font_id);
      return {font_id};
    case FontOperation::kDeleteCharacter: DeleteCharacter(font_id); return {font_id};
    case FontOperation::kMakeTemporary: SetPermanence(font_id, false); return {};
    case FontOperation::kMakePermanent: SetPermanence(font_id, true); return {};
    case FontOperation::kAssignId: AssignFontId(font_id, selected_font); return {};
    default: return {};
  }
}

}  // namespace

bool FontChange::Affects(const FontSelection& selection) const {
  return (font_id != kNoFontId && selection.font_id == font_id) || IsSelectionStale(selection);
}

void SetDownloadFontId(int32_t font_id) { state.font_id = As16Bits(font_id); }
void SetDownloadCharCode(int32_t code) { state.code = As16Bits(code); }

FontChange DownloadFontHeader(Bytes header) {
  if (!state.font_id || !ChargeSearch()) return {};
  const uint16_t font_id = *state.font_id;
  std::optional<ByteVector> rewritten = ParseResolutionSegment(header);
  ByteVector image = rewritten ? std::move(*rewritten) : ByteVector(header.begin(), header.end());
  auto font = DefineSoftFontHeader(font_id, OffsetOf(header), std::move(image), rewritten.has_value());
  if (!font) return {};
  EndFont(font_id);
  RegisterDownloadFont(font_id, std::move(font));
  return {font_id};
}

FontChange DownloadCharacter(Bytes block) {
  const std::shared_ptr<SoftFontNode> font = state.font_id && state.code ? FindSoftFont(*state.font_id) : nullptr;
  if (!font) return {};
  const uint16_t font_id = *state.font_id;
  const uint16_t code = font->StoredCode(*state.code);

  // Overlays and some drivers send the same character again and again.
  const Bytes old_data = font->CharChangedBy(code, block);
  if (std::ranges::equal(old_data, block)) return {};
  // A continuation copies what came before it.
  if (!ChargeSearch() || !ChargeWork(old_data.size() / kBytesCopiedPerWork)) return {};

  if (ChangeChar(font_id, *font, code, !old_data.empty(), [&] { return font->SoftFontAddChar(code, block); })) {
    if (CDlFontRec* record = RecordOf(font_id)) record->AddCharRef(ReferenceTo(*state.code, block));
    if (code == ' ') TakeHmiFromSpace(font_id, font->Char(code));
  }
  return {font_id};
}

void DownloadSymbolSet(int32_t id, Bytes definition) {
  const std::optional<uint16_t> symbol_set = As16Bits(id);
  if (!symbol_set) return;
  DefineSymbolSet(*symbol_set, definition);
  state.table.AddSymbolSetRef(ReferenceTo(*symbol_set, definition));
}

FontChange FontControl(FontOperation operation, FontHandle selected_font) {
  if (!ChargeSearch()) return {};
  if (operation == FontOperation::kDeleteAll) {
    MarkAllFontsDeleted();
    EndAllFonts(true);
  } else if (operation == FontOperation::kDeleteTemporary) {
    MarkTemporaryFontsDeleted();
    EndAllFonts(false);
  } else if (state.font_id) {
    return ControlOneFont(operation, *state.font_id, selected_font);
  }
  return {};
}

bool SelectionFromDownload(FontSelection& selection, uint16_t font_id) {
  if (const CDlFontRec* record = RecordOf(font_id)) {
    record->GetSelection(selection);
    return true;
  }
  const CAvailFont* font = FindFontById(font_id);
  if (!font) return false;
  selection.font_id = font_id;
  if (Catalogue().optional.FindValidById(font_id, GetInputOffset()) == font) {
    selection.typeface = font->typeface;
    selection.height = font->size * 10;
    selection.symbol_set = font->symbol_set;
    selection.spacing = font->spacing;
  }
  return true;
}

void ConvertDownloadedFonts() {
  for (const auto& font : EditCatalogue().downloads) {
    if (font->NeedsConversion()) font->SaveAndConvert();
  }
}

void ResetDownloadState() { state = {}; }

}  // namespace kvx
