#include "render/bands/colour_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "render/colour/page_palette.h"

namespace kvx {
namespace {

static_assert(std::endian::native == std::endian::little, "a colour key in memory is an entry of the list");

// Hands `visit` the blocks of a row, leaving out those that only continue the `period` bytes before them, until it
// answers false. Most of a page is such flat colour.
template <size_t kBlockBytes, typename Visitor>
void VisitChangingBlocks(Bytes row, size_t period, Visitor visit) {
  for (size_t at = 0; at < row.size(); at += kBlockBytes) {
    const size_t size = std::min(kBlockBytes, row.size() - at);
    if (at > 0 && size == kBlockBytes && std::memcmp(&row[at], &row[at - period], kBlockBytes) == 0) continue;
    if (!visit(row.subspan(at, size))) return;
  }
}

}  // namespace

ColourList::ColourList(const HostRowFormat& format, bool wanted)
    : format_(format), wanted_(wanted), found_{.given_up = !wanted} {}

void ColourList::Clear() { found_ = {.given_up = !wanted_}; }

void ColourList::AddRow(const uint8_t* row) {
  if (found_.given_up) return;
  if (format_.bits_per_pixel == 24) {
    AddDirectRow({row, format_.data_bytes()});
  } else {
    AddIndexedRow({row, format_.data_bytes()});
  }
}

// A blank row of 24 bits is one whose bytes all equal the background byte, whatever colour the index has.
void ColourList::AddBackground() {
  found_.background = true;
  const uint8_t level = format_.background_byte;
  Add(format_.bits_per_pixel == 24 ? MakeColourKey(level, level, level) : OutputIndexToPaletteRgb(format_.background));
}

// The padding that completes the last byte is no pixel, and its colour may be on no pixel of the row.
void ColourList::AddIndexedRow(Bytes row) {
  const size_t possible = size_t{1} << format_.planes;
  if (found_.index_count == possible) return;
  const size_t bits = format_.bits_per_pixel;
  const size_t whole_bytes = format_.width * bits / 8;
  VisitChangingBlocks<16>(row.first(whole_bytes), 1, [&](Bytes block) {
    for (const uint8_t byte : block) {
      if (!found_.bytes[byte]) AddIndexedByte(byte, 8 / bits);
    }
    return found_.index_count < possible;
  });
  if (const size_t last_pixels = format_.width * bits % 8 / bits) AddIndexedByte(row[whole_bytes], last_pixels);
}

// Only a byte of whole pixels is noted as seen.
void ColourList::AddIndexedByte(uint8_t byte, size_t pixels) {
  const auto bits = static_cast<int>(format_.bits_per_pixel);
  if (pixels * format_.bits_per_pixel == 8) found_.bytes[byte] = true;
  for (int shift = 8 - bits; pixels > 0; shift -= bits, --pixels) {
    const uint32_t index = uint32_t{byte} >> shift & ((1u << bits) - 1);
    if (std::exchange(found_.indices[index], true)) continue;
    ++found_.index_count;
    Add(OutputIndexToPaletteRgb(index));
  }
}

void ColourList::AddDirectRow(Bytes row) {
  constexpr size_t kPixelBytes = 3;
  VisitChangingBlocks<8 * kPixelBytes>(row, kPixelBytes, [&](Bytes block) {
    for (size_t at = 0; at < block.size(); at += kPixelBytes)
      Add(MakeColourKey(block[at + 2], block[at + 1], block[at]));
    return !found_.given_up;
  });
}

void ColourList::Add(ColourKey colour) {
  constexpr uint32_t kGoldenRatio = 0x9E3779B1;
  size_t slot = colour * kGoldenRatio >> (32 - kSlotBits);
  for (; found_.slots[slot] != 0; slot = (slot + 1) % found_.slots.size()) {
    if (colours_[found_.slots[slot] - 1u] == colour) return;
  }
  if (found_.count == kCapacity) {
    found_.given_up = true;
    return;
  }
  colours_[found_.count++] = colour;
  found_.slots[slot] = static_cast<uint16_t>(found_.count);
}

}  // namespace kvx
