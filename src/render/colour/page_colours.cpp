/*
 * Gathers the colours and image palettes that a page asks for, and holds the host's output
 * settings for the job. Registrations fill one shared page table and may mark the page as
 * coloured, which lasts until ClearPageColours. SetRasterBrushId must come before the palette it
 * belongs to, and SetColourOutput puts that brush back to the default.
 */
#include "render/colour/page_colours.h"

#include <algorithm>
#include <map>

#include "job/allowance.h"
#include "render/patterns/brushes.h"
#include "runtime/errors.h"
#include "runtime/limits.h"

namespace kvx {
namespace {

// Roughly what the page holds for each, here and in its output palette.
constexpr size_t kBytesPerKey = 64;
constexpr size_t kBytesPerPaletteEntry = 16;

using Entries = std::span<const ColourKey>;

// Compares the colours themselves, so a caller's span finds a stored palette that lies at another
// address.
struct EntriesLess {
  bool operator()(Entries a, Entries b) const { return std::ranges::lexicographical_compare(a, b); }
};

struct PageColourState {
  PageColourTable table;
  // The first palette that begins with these 2, 4, 8... entries. The keys point into the table.
  std::map<Entries, ImagePaletteId, EntriesLess> slots;
};

struct JobColourState {
  ColourOutput output;
  BrushId raster_brush = kDefaultBrush;
};

PageColourState page;
JobColourState job;

bool IsBlackOrWhite(ColourKey key) { return key == kBlack || key == kWhite; }

std::optional<ImagePaletteId> AddImagePalette(Entries entries) {
  std::vector<std::vector<ColourKey>>& palettes = page.table.image_palettes;
  if (palettes.size() >= limits::kImagePalettes) {
    ReportError(ErrorCode::kDocumentTooComplex);
    return std::nullopt;
  }
  // Charged before anything is stored, so a refusal leaves the palettes and slots as they were.
  if (!ChargePageMemory(entries.size() * kBytesPerPaletteEntry)) return std::nullopt;

  const auto slot = static_cast<ImagePaletteId>(palettes.size());
  // Growing the outer vector moves the inner ones, which keep their heap buffers, so the spans in
  // slots stay valid. An inner vector must not be resized afterwards.
  const Entries kept = palettes.emplace_back(entries.begin(), entries.end());
  for (size_t size = 2; size <= kept.size(); size *= 2) page.slots.try_emplace(kept.first(size), slot);
  return slot;
}

}  // namespace

const ColourOutput& GetColourOutput() { return job.output; }
void SetColourOutput(const ColourOutput& output) { job = {.output = output}; }

const PageColourTable& PageColours() { return page.table; }
void ClearPageColours() { page = {}; }
bool PageUsesColour() { return page.table.uses_colour; }

ColourKey RegisterRgbColour(ColourKey key) {
  PageColourTable& table = page.table;
  if (!table.key_positions.contains(key) && ChargePageMemory(kBytesPerKey)) {
    table.keys.push_back(key);
    table.key_positions.emplace(key, static_cast<uint32_t>(table.keys.size() - 1));
  }
  if (job.output.colour_allowed && !IsBlackOrWhite(key)) table.uses_colour = true;
  return key;
}

ImagePaletteId RegisterDirectColour(int32_t bits_per_primary, bool subtractive) {
  page.table.uses_colour = true;
  page.table.direct_bits = std::max(page.table.direct_bits, bits_per_primary);
  // Eight subtractive bits give 0x1000108. DirectColourBits reads back four bits, so the count
  // must stay below 16.
  return kDirectColour | (subtractive ? kSubtractive : 0) | bits_per_primary;
}

std::optional<ImagePaletteId> RegisterIndexedColours(Entries entries) {
  if (entries.size() > 2 || !std::ranges::all_of(entries, IsBlackOrWhite)) page.table.uses_colour = true;
  if (BrushRopMixesSource(job.raster_brush)) page.table.full_cube = true;
  // Four entries that open an earlier palette of 16 are found here and take no new slot.
  const auto known = page.slots.find(entries);
  return known != page.slots.end() ? known->second : AddImagePalette(entries);
}

void SetRasterBrushId(int32_t brush) { job.raster_brush = brush; }

ColourKey ShadeColourKey(ColourKey key, int32_t percent) {
  if (PageUsesColour() || key == kWhite) return key;
  // 30 percent gives 255 - 76 = 179, and 100 percent gives 0.
  const auto level = static_cast<uint32_t>(255 - std::clamp(percent, 0, 100) * 255 / 100);
  return MakeColourKey(level, level, level);
}

}  // namespace kvx
