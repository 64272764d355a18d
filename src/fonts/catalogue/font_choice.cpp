#include "fonts/catalogue/font_choice.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>

#include "fontengine/metrics.h"
#include "fonts/catalogue/catalogue.h"
#include "fonts/font_devices.h"
#include "job/allowance.h"
#include "runtime/limits.h"
#include "runtime/log.h"
#include "runtime/text.h"

namespace kvx {
namespace {

constexpr uint16_t kLineDrawSymbolSets[] = {2, 12};  // 0B and 0L
constexpr int16_t kTwelvePoints = 120;
constexpr int32_t kMaxHeightFromPitch = 9997;  // decipoints: the most that a job can ask for outright
constexpr int32_t kHmiWhenNoneGiven = 1800;
constexpr int32_t kDotAt300Dpi = kInternalResolution / 300;
constexpr std::string_view kLinePrinterFace = "zandums8";
constexpr size_t kMaxWarningLength = 99;

struct RememberedChoice {
  const CAvailFont* font;
  FontCriteria criteria;
  std::optional<FaceId> face;
};

struct ChoiceMemory {
  uint64_t catalogue_revision = 0;
  std::map<FontCriteria, RememberedChoice> by_request;
};

struct ChoiceState {
  ChoiceMemory memory;
  // Whether the engine has a face of that name, in capitals, as first found in this job. The font map may list
  // thousands of fonts that this machine lacks; each is sought once.
  std::unordered_map<std::string, bool> faces_found;
};

ChoiceState state;

// Each list's best font, if it beat the lists scanned before it.
struct Winners {
  CAvailFont* download = nullptr;
  CAvailFont* optional = nullptr;
  CAvailFont* base = nullptr;
  CAvailFont* win_font = nullptr;

  template <typename Predicate>
  CAvailFont* BestThat(Predicate holds) const {
    for (CAvailFont* font : {win_font, base, optional, download}) {
      if (font && holds(*font)) return font;
    }
    return nullptr;
  }
  CAvailFont* Best() const {
    CAvailFont* best = BestThat([](const CAvailFont&) { return true; });
    return best ? best : Catalogue().win_fonts.First();
  }
};

void MarkMissing(CAvailFont& font) {
  const std::string warning = "Font missing: '" + font.name + "' - substitution will occur.";
  LogWarning(std::string_view(warning).substr(0, kMaxWarningLength));
  EditCatalogue();
  font.missing = true;
}

bool HasFace(const std::string& name) {
  const auto [known, is_new] = state.faces_found.try_emplace(ToUpper(name), false);
  if (is_new) known->second = FindFaceByName(name) != nullptr;
  return known->second;
}

// Passes over a font whose face is missing, so that a scan need not be repeated for each. A download has no face
// until it is converted.
bool IsUsable(CAvailFont& font) {
  if (font.name.empty() || HasFace(font.name)) return true;
  MarkMissing(font);
  return false;
}

Winners Scan(const FontCriteria& criteria) {
  const FontCatalogue& catalogue = Catalogue();
  // A refusal stops the job once this choice is made.
  static_cast<void>(ChargeWork(catalogue.base.size() + catalogue.optional.size() + catalogue.win_fonts.size() +
                               catalogue.downloads.size()));
  int32_t best_score = 0;
  Winners winners = {.download = catalogue.downloads.SelectBest(criteria, best_score, IsUsable)};
  if (winners.download && winners.download->MatchesId(criteria)) return winners;
  winners.optional = catalogue.optional.SelectBest(criteria, best_score, IsUsable);
  winners.base = catalogue.base.SelectBest(criteria, best_score, IsUsable);
  winners.win_font = catalogue.win_fonts.SelectBest(criteria, best_score, IsUsable);
  return winners;
}

CAvailFont& Pick(const Winners& winners, const FontCriteria& criteria) {
  CAvailFont* font = winners.BestThat([&](const CAvailFont& f) { return f.MatchesId(criteria); });
  if (!font) font = winners.BestThat([&](const CAvailFont& f) { return f.MatchesTypeface(criteria); });
  return font ? *font : *winners.Best();
}

void ApplyLineDrawRule(FontCriteria& criteria) {
  if (criteria.font_id >= 0 || std::ranges::count(kLineDrawSymbolSets, criteria.symbol_set) == 0) return;
  criteria.font_id = kLineDrawFontId;
  criteria.typeface = kLineDrawTypeface;
  criteria.width = 0;
  criteria.height = kTwelvePoints;
  criteria.spacing = 0;
}

// An unbound download is catalogued once more for each symbol set in which it is asked for.
CAvailFont& BindSymbolSet(CAvailFont& font, uint16_t symbol_set) {
  const auto* download = dynamic_cast<const CAvailDlFont*>(&font);
  if (!download || font.symbol_set != kUnboundSymbolSet || symbol_set == kUnboundSymbolSet) return font;
  // A job asks for each symbol set with a command of its own; only macros ask again and again.
  if (!ChargePageMemory(sizeof(CAvailDlFont))) return font;
  auto clone = std::make_unique<CAvailDlFont>(*download);
  clone->symbol_set = symbol_set;
  return EditCatalogue().downloads.Append(std::move(clone));
}

// A font selected by ID dictates the characteristics, also to its substitute.
void AdoptCharacteristics(const CAvailFont& font, FontCriteria& criteria) {
  const FontCriteria own = CriteriaFromFont(font);
  if (font.size != 0) criteria.height = own.height;
  if (!font.IsProportional() && font.pitch != 0) criteria.width = own.width;
  if (static_cast<int16_t>(font.symbol_set) >= 0) criteria.symbol_set = own.symbol_set;
  criteria.spacing = own.spacing;
  criteria.weight = own.weight;
  criteria.style = own.style;
  criteria.typeface = own.typeface;
}

// The font to try, and the unbound download that it was catalogued from for the request's symbol set.
struct Candidate {
  CAvailFont* font;
  CAvailFont* source = nullptr;
};

Candidate ChooseCandidate(FontCriteria& criteria) {
  const Winners winners = Scan(criteria);
  Candidate candidate = {.font = &Pick(winners, criteria)};
  if (candidate.font->MatchesId(criteria)) {
    CAvailFont* bound = &BindSymbolSet(*candidate.font, criteria.symbol_set);
    if (bound != candidate.font) candidate = {.font = bound, .source = candidate.font};
    AdoptCharacteristics(*candidate.font, criteria);
  }
  // Characters that arrive after the first conversion wait for the end of the page.
  if (!candidate.font->name.empty() || candidate.font->SaveAndConvert()) return candidate;
  CAvailFont* substitute = winners.base ? winners.base : winners.win_font;
  candidate.font = substitute ? substitute : Catalogue().base.First();
  return candidate;
}

// Every pass marks one more font missing, so the loop ends. The unbound download goes with its clone: else it would be
// bound afresh, and reported missing, for each pass.
FontChoice ChooseExistingFont(FontCriteria& criteria) {
  for (;;) {
    const Candidate candidate = ChooseCandidate(criteria);
    CAvailFont& font = *candidate.font;
    if (const FaceInfo* face = FindFaceByName(font.name)) return {&font, face};
    if (font.missing) return {&font, GetFaceInfo().empty() ? nullptr : &GetFaceInfo().front()};
    MarkMissing(font);
    if (candidate.source) candidate.source->missing = true;
  }
}

bool IsScalable(const CAvailFont& font) { return font.type == FontType::kScalable || font.type == FontType::kTrueType; }

// The font's HMI is that at twelve points; at other sizes the width is a whole number of printer dots.
uint16_t ProportionalWidth(const CAvailFont& font, int16_t height) {
  const uint16_t width = WidthOfPitch(font.hmi != 0 ? font.hmi : kHmiWhenNoneGiven);
  if (font.type == FontType::kBitmap || height <= 0 || height == kTwelvePoints) return width;
  return Saturate<uint16_t>(MulDivRound(MulDivRound(width, height, kTwelvePoints), 1, kDotAt300Dpi) * kDotAt300Dpi);
}

// Ten characters an inch make twelve points. A height within a sixteenth of what the pitch makes is taken as meant.
int16_t HeightForPitch(uint16_t width, int16_t height) {
  const int32_t natural = MulDivRoundSigned(width, kTwelvePoints * 10, kInternalResolution);
  if (std::abs(height - natural) <= natural / 16) return height;
  return static_cast<int16_t>(std::min(natural, kMaxHeightFromPitch));
}

void FitCriteriaToFont(const CAvailFont& font, FontCriteria& criteria) {
  if (font.IsProportional()) {
    criteria.width = ProportionalWidth(font, criteria.height);
  } else if (!IsScalable(font)) {
    criteria.height = Saturate<int16_t>(font.size);
  } else if (criteria.width > 0) {
    criteria.spacing = 0;
    criteria.height = HeightForPitch(criteria.width, criteria.height);
  }
  if (font.type == FontType::kBitmap) {
    criteria.height = Saturate<int16_t>(font.size);
    criteria.spacing = static_cast<uint8_t>(font.spacing);
    if (!font.IsProportional() && font.pitch != 0) criteria.width = WidthOfPitch(font.pitch);
  }
  // This face is drawn large for its size.
  if (!font.IsProportional() && !IsScalable(font) && EqualsIgnoreCase(font.name, kLinePrinterFace)) {
    criteria.height = static_cast<int16_t>(criteria.height - 10);
  }

  // The face itself is bold or italic: the engine adds neither.
  criteria.style = 0;
  criteria.weight = 0;
  criteria.width_scale = font.width_scale;
  criteria.win_font = font.win_font != 0;
}

// Whether the width is settled without the face: by the catalogue, or by the pitch to which the font is scaled.
bool HasWidth(const CAvailFont& font, const FontCriteria& criteria) {
  if (font.IsProportional()) return true;
  return font.type == FontType::kBitmap ? font.pitch != 0 : criteria.spacing == 0 && criteria.width != 0;
}

const FontMetrics* MeasureFace(const FaceInfo& face, const FontCriteria& criteria) {
  const FaceInfo query = {.name = face.name, .size_decipoints = criteria.height, .outline_kind = kOutlineExactNameOnly};
  std::optional<FontRequest> request = FindFont(FontDevice(FontOrientationIndex()), query);
  if (!request) return nullptr;
  SetFontRequestWidth(*request, criteria.width_scale);
  return GetFontMetrics(*request, 0);
}

RememberedChoice ChooseAndMeasure(FontCriteria criteria) {
  const FontChoice choice = ChooseAvailFont(criteria);
  const FontMetrics* metrics = choice.face ? MeasureFace(*choice.face, criteria) : nullptr;
  if (!metrics) return {choice.font, criteria, std::nullopt};

  // Faces disagree on the sign; an underline always lies below the baseline.
  criteria.underline_distance = std::abs(metrics->parameter2);
  if (!HasWidth(*choice.font, criteria) && metrics->pitch_word > 0) {
    criteria.width = Saturate<uint16_t>(MulDivRound(kInternalResolution, 10, metrics->pitch_word));
  }
  return {choice.font, criteria, choice.face->id};
}

RememberedChoice RecallOrChoose(const FontCriteria& request) {
  if (state.memory.catalogue_revision != CatalogueRevision() ||
      state.memory.by_request.size() >= limits::kRememberedFontChoices) {
    state.memory = {.catalogue_revision = CatalogueRevision()};
  }
  const auto known = state.memory.by_request.find(request);
  if (known != state.memory.by_request.end() && known->second.font->IsChoosable()) return known->second;
  return state.memory.by_request[request] = ChooseAndMeasure(request);
}

template <typename Field, typename Matches>
const FaceInfo* FindFace(Field FaceInfo::*field, Matches matches) {
  const std::span<const FaceInfo> faces = GetFaceInfo();
  const auto found = std::ranges::find_if(faces, matches, field);
  return found == faces.end() ? nullptr : &*found;
}

}  // namespace

FontChoice ChooseAvailFont(FontCriteria& criteria) {
  ApplyLineDrawRule(criteria);
  const FontChoice choice = ChooseExistingFont(criteria);
  FitCriteriaToFont(*choice.font, criteria);
  // A download chosen by its characteristics is still selected as the font of its ID.
  const auto& downloads = Catalogue().downloads;
  const bool downloaded = std::ranges::any_of(downloads, [&](const auto& font) { return font.get() == choice.font; });
  if (downloaded && criteria.font_id < 0 && choice.font->font_id >= 0) criteria.font_id = choice.font->font_id;
  return choice;
}

RealisedFont RealizeFont(const FontCriteria& request) {
  const RememberedChoice choice = RecallOrChoose(request);
  return {choice.criteria, choice.face, choice.font->converted};
}

void ForgetFontChoices() { state = {}; }

void AddFontAlias(FontCriteria criteria, int32_t font_id) {
  constexpr uint16_t kVendorBit = 4096;
  constexpr uint16_t kTypefacesKnownWithoutVendor[] = {4101, 4141, 4148};
  constexpr int8_t kBold = 3;
  if (std::ranges::count(kTypefacesKnownWithoutVendor, criteria.typeface) > 0) criteria.typeface -= kVendorBit;
  ApplyLineDrawRule(criteria);
  if (criteria.weight > 0) criteria.weight = kBold;

  auto alias = std::make_unique<CAvailFont>(*Scan(criteria).Best());
  alias->font_id = font_id;
  alias->transient = true;
  alias->size = static_cast<uint16_t>(criteria.height);
  alias->spacing = criteria.spacing;
  alias->weight = criteria.weight;
  alias->style = static_cast<uint16_t>(criteria.style);
  alias->symbol_set = criteria.symbol_set;
  alias->typeface = criteria.typeface;
  if (criteria.spacing == 0) alias->pitch = Saturate<uint16_t>(PitchOfWidth(criteria.width));
  EditCatalogue().optional.AddDownload(std::move(alias), GetInputOffset());
}

const FaceInfo* FindFaceByName(std::string_view name) {
  return FindFace(&FaceInfo::name, [&](const std::string& other) { return EqualsIgnoreCase(other, name); });
}

const FaceInfo* FindFaceByTypeface(uint16_t typeface) {
  return FindFace(&FaceInfo::typeface, [&](uint16_t other) { return other == typeface; });
}

size_t FaceIndexOfTypeface(uint16_t typeface) {
  const FaceInfo* face = FindFaceByTypeface(typeface);
  return face ? static_cast<size_t>(face - GetFaceInfo().data()) : 0;
}

const FaceInfo* FindFaceById(FaceId id) {
  return FindFace(&FaceInfo::id, [&](FaceId other) { return other == id; });
}

}  // namespace kvx
