/*
 * Shifts, mirrors and trims rows of packed pixels, a word at a time where whole words fit and by
 * bytes elsewhere. Shifted words are masked byte by byte, so that no bits leak into a neighbouring
 * byte.
 */
#include "render/blit/bit_rows.h"

#include <algorithm>
#include <bit>

namespace kvx {

void CopyBits(Bytes row, int64_t first_bit, uint8_t flip, std::span<uint8_t> out) {
  // Both round downward, so a start left of the row works: bit -3 gives byte -1 and a shift of 5,
  // and the output begins with three zeros.
  const int64_t first = first_bit >> 3;
  const auto shift = static_cast<int32_t>(first_bit & 7);
  const auto byte_at = [row](int64_t at) { return at >= 0 && at < std::ssize(row) ? row[static_cast<size_t>(at)] : 0; };
  const auto copy_checked = [&](int64_t from, int64_t to) {
    for (int64_t i = from; i < to; ++i) {
      const int32_t pair = byte_at(first + i) << 8 | byte_at(first + i + 1);
      out[static_cast<size_t>(i)] = static_cast<uint8_t>(pair >> (8 - shift) ^ flip);
    }
  };

  // Between these, both bytes that make up an output byte lie inside the row.
  const int64_t begin = std::clamp<int64_t>(-first, 0, std::ssize(out));
  const int64_t end = std::clamp<int64_t>(std::ssize(row) - 1 - first, begin, std::ssize(out));
  copy_checked(0, begin);
  copy_checked(end, std::ssize(out));
  if (begin == end) return;

  const uint8_t* const from = row.data() + (first + begin);
  uint8_t* const to = out.data() + begin;
  // Marks the bits that come from the byte itself, the rest coming from the next byte. For a shift
  // of 3 the mask is 0xF8: five bits from the first byte, three from the second.
  const uint64_t own_bits = InEveryByte(static_cast<uint8_t>(0xFF << shift));
  const uint64_t flips = InEveryByte(flip);
  ForEachLane(static_cast<size_t>(end - begin), [=](auto lane) {
    lane.Store(to, ((lane.Load(from) << shift & own_bits) | (lane.Load(from + 1) >> (8 - shift) & ~own_bits)) ^ flips);
  });
}

void MirrorBits(std::span<uint8_t> row) {
  // The bytes change places first, then nibbles, pairs and single bits within each byte: 0x01
  // becomes 0x10, 0x40, 0x80.
  std::ranges::reverse(row);
  ForEachLane(row.size(), [bytes = row.data()](auto lane) {
    const auto exchanged = [](uint64_t word, uint8_t mask, int32_t shift) {
      return (word & InEveryByte(mask)) << shift | (word >> shift & InEveryByte(mask));
    };
    lane.Store(bytes, exchanged(exchanged(exchanged(lane.Load(bytes), 0x0F, 4), 0x33, 2), 0x55, 1));
  });
}

Bytes TrimBytes(Bytes row, uint8_t fill) {
  const uint64_t fills = InEveryByte(fill);
  const uint8_t* begin = row.data();
  const uint8_t* end = begin + row.size();
  const auto holds_word = [&] { return static_cast<size_t>(end - begin) >= kWordBytes; };
  while (holds_word() && LoadWord(begin) == fills) begin += kWordBytes;
  // The loop stopped at a word that differs, so the XOR is not zero. On a little-endian machine
  // its low zero bits stand for the first bytes in memory: 16 of them mean two bytes of fill.
  if (holds_word()) begin += std::countr_zero(LoadWord(begin) ^ fills) / 8;
  while (begin != end && *begin == fill) ++begin;
  while (holds_word() && LoadWord(end - kWordBytes) == fills) end -= kWordBytes;
  if (holds_word()) end -= std::countl_zero(LoadWord(end - kWordBytes) ^ fills) / 8;
  while (begin != end && end[-1] == fill) --end;
  return {begin, end};
}

}  // namespace kvx
