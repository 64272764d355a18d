#include "render/colour/palette_packing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <queue>
#include <span>
#include <utility>

#include "render/colour/palette.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

struct PackingTask {
  const PageColourTable& table;
  int32_t max_bits = 0;
  bool cube_only = false;
  // Its last entry is the page's white when there is no cube.
  std::optional<size_t> white_ended_palette;
};

struct Attempt {
  PaletteLayout layout;
  bool exact = false;  // every colour has an index of its own
};

int32_t BitsFor(uint32_t count) { return static_cast<int32_t>(std::bit_width(std::max(count, 2u) - 1)); }

// One attempt. Indices are handed out downward from 0, modulo 2^32, as the palette's size is known only at the end.
class Packer {
 public:
  Packer(const PackingTask& task, int32_t cube_bits) : task_(task), table_(task.table) {
    layout_.cube_bits = cube_bits;
    layout_.key_indices.resize(table_.keys.size());
    layout_.palette_bases.resize(table_.image_palettes.size());
  }

  Attempt Pack() && {
    if (layout_.cube_bits > 0) {
      PlaceCube();
    } else if (task_.white_ended_palette) {
      PlacePaletteBlock(*task_.white_ended_palette);
    }
    layout_.ends_in_white = used_ > 0;

    // An image palette keeps a block of its own even beside the finest cube, which then leaves no room for the block
    // in 24 bits: the cube gives up its lowest bit instead.
    if (!task_.cube_only) {
      PlacePalettes();
      ShareImageEntries();
      PlaceKeys((uint32_t{1} << std::max(BitsFor(used_), task_.max_bits)) - used_);
    }
    const bool exact = !HasKeyLeft() && (!task_.cube_only || CubeHoldsPalettes());
    SetSize();
    return {std::move(layout_), exact};
  }

 private:
  bool CubeHolds(ColourKey key) const { return CubeBitsNeeded(key) <= layout_.cube_bits; }

  bool CubeHoldsPalettes() const {
    return std::ranges::all_of(table_.image_palettes, [this](const std::vector<ColourKey>& entries) {
      return std::ranges::all_of(entries, [this](ColourKey key) { return CubeHolds(key); });
    });
  }

  void PlaceCube() {
    used_ = uint32_t{1} << kPrimaries * layout_.cube_bits;
    for (size_t i = 0; i < table_.keys.size(); ++i) {
      if (CubeHolds(table_.keys[i])) layout_.key_indices[i] = CubeIndexOfKey(table_.keys[i], layout_.cube_bits) - used_;
    }
  }

  void PlacePaletteBlock(size_t slot) {
    const auto size = static_cast<uint32_t>(table_.image_palettes[slot].size());
    used_ = RoundUp(used_, size) + size;
    layout_.palette_bases[slot] = 0 - used_;
  }

  bool HasKeyLeft() {
    while (next_key_ < table_.keys.size() && layout_.key_indices[next_key_]) ++next_key_;
    return next_key_ < table_.keys.size();
  }

  void PlaceKeys(uint32_t count) {
    for (; count > 0 && HasKeyLeft(); --count) layout_.key_indices[next_key_] = 0 - ++used_;
  }

  std::optional<size_t> TakeLargestPalette(int32_t max_bits) {
    for (auto bits = static_cast<size_t>(std::min(max_bits, Palette::kMaxBits)); bits > 0; --bits) {
      if (waiting_[bits].empty()) continue;
      const size_t slot = waiting_[bits].front();
      waiting_[bits].pop();
      return slot;
    }
    return std::nullopt;
  }

  // A block must start at a multiple of its size. This works the used range toward a power of two, so that few
  // indices are lost to that.
  bool FillTowardPowerOfTwo() {
    const int32_t aligned_bits = std::countr_zero(used_);
    if (std::popcount(used_) < 2 || aligned_bits == 0) return false;
    if (const std::optional<size_t> slot = TakeLargestPalette(aligned_bits)) {
      PlacePaletteBlock(*slot);
      return true;
    }
    if (!HasKeyLeft()) return false;
    PlaceKeys(uint32_t{1} << aligned_bits);
    return true;
  }

  void PlacePalettes() {
    for (size_t slot = 0; slot < table_.image_palettes.size(); ++slot) {
      const auto bits = static_cast<size_t>(std::countr_zero(table_.image_palettes[slot].size()));
      if (!layout_.palette_bases[slot]) waiting_[bits].push(slot);
    }
    for (;;) {
      if (FillTowardPowerOfTwo()) continue;
      const std::optional<size_t> slot = TakeLargestPalette(Palette::kMaxBits);
      if (!slot) return;
      PlaceKeys(RoundUp(used_, static_cast<uint32_t>(table_.image_palettes[*slot].size())) - used_);
      PlacePaletteBlock(*slot);
    }
  }

  void ShareImageEntries() {
    for (size_t slot = 0; slot < table_.image_palettes.size() && HasKeyLeft(); ++slot) {
      const std::vector<ColourKey>& entries = table_.image_palettes[slot];
      for (uint32_t entry = 0; entry < entries.size(); ++entry) {
        const auto key = table_.key_positions.find(entries[entry]);
        if (key == table_.key_positions.end() || layout_.key_indices[key->second]) continue;
        layout_.key_indices[key->second] = *layout_.palette_bases[slot] + entry;
      }
    }
  }

  void SetSize() {
    layout_.bits = BitsFor(used_);
    layout_.first_used = layout_.size() - used_;
    for (const std::span indices : {std::span(layout_.key_indices), std::span(layout_.palette_bases)}) {
      for (std::optional<uint32_t>& index : indices) {
        if (index) *index += layout_.size();
      }
    }
  }

  const PackingTask& task_;
  const PageColourTable& table_;
  PaletteLayout layout_;
  uint32_t used_ = 0;
  size_t next_key_ = 0;                                            // all before it are placed
  std::array<std::queue<size_t>, Palette::kMaxBits + 1> waiting_;  // the slots still to place, by their bits
};

Attempt AllocatePagePalette(const PackingTask& task, int32_t cube_bits) { return Packer(task, cube_bits).Pack(); }

std::optional<size_t> LargestWhiteEndedPalette(const PageColourTable& table) {
  std::optional<size_t> largest;
  for (size_t slot = 0; slot < table.image_palettes.size(); ++slot) {
    const std::vector<ColourKey>& entries = table.image_palettes[slot];
    if (entries.back() != kWhite) continue;
    if (!largest || entries.size() > table.image_palettes[*largest].size()) largest = slot;
  }
  return largest;
}

// The first attempt that fits the host, or the one with the coarsest cube allowed.
Attempt Coarsen(const PackingTask& task, Attempt attempt, int32_t min_cube_bits) {
  while (attempt.layout.bits > task.max_bits && attempt.layout.cube_bits > min_cube_bits) {
    attempt = AllocatePagePalette(task, attempt.layout.cube_bits - 1);
  }
  return attempt;
}

// The first attempt that is exact, or the last that fits the host.
Attempt Refine(const PackingTask& task, Attempt attempt) {
  while (!attempt.exact && attempt.layout.cube_bits < kPrimaryBits) {
    Attempt finer = AllocatePagePalette(task, attempt.layout.cube_bits + 1);
    if (finer.layout.bits > task.max_bits) break;
    attempt = std::move(finer);
  }
  return attempt;
}

}  // namespace

PaletteLayout PackPagePalette(const PageColourTable& table, const ColourOutput& output, bool cube_only) {
  const bool needs_cube = cube_only || table.direct_bits > 0;
  PackingTask task{table, output.page_bits(), cube_only, needs_cube ? std::nullopt : LargestWhiteEndedPalette(table)};

  Attempt attempt = AllocatePagePalette(task, task.white_ended_palette ? 0 : std::max(table.direct_bits, 1));
  if (attempt.layout.cube_bits == 0 && !attempt.exact) attempt = AllocatePagePalette(task, 1);
  if (attempt.layout.bits <= task.max_bits) return Refine(task, std::move(attempt)).layout;

  attempt = Coarsen(task, std::move(attempt), std::max(output.min_cube_bits, needs_cube ? 1 : 0));
  if (attempt.layout.bits <= task.max_bits) return std::move(attempt.layout);

  // The image palettes alone are more than the host can take.
  task.cube_only = true;
  return AllocatePagePalette(task, std::max(task.max_bits / kPrimaries, output.min_cube_bits)).layout;
}

}  // namespace kvx
