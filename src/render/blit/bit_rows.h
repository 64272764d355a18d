// Rows of bits, leftmost pixel in the top bit of the first byte, handled 64 at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "runtime/bytes.h"

namespace kvx {

inline constexpr uint64_t kAllOnes = ~uint64_t{0};
inline constexpr size_t kWordBytes = sizeof(uint64_t);
inline constexpr int32_t kWordBits = 64;

constexpr uint64_t InEveryByte(uint8_t byte) { return byte * (kAllOnes / 0xFF); }
constexpr size_t BytesOfBits(size_t bits) { return (bits + 7) / 8; }

// For work rows, which are never shrunk so that they are allocated once.
inline void Grow(ByteVector& row, size_t size) {
  if (row.size() < size) row.resize(size);
}

// The pixels of a byte from column `x` on, and those up to and including column `x`.
constexpr uint8_t MaskFrom(int32_t x) { return static_cast<uint8_t>(0xFF >> (x & 7)); }
constexpr uint8_t MaskThrough(int32_t x) { return static_cast<uint8_t>(0xFF80 >> (x & 7)); }

inline uint64_t LoadWord(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

inline void StoreWord(uint8_t* bytes, uint64_t word) { std::memcpy(bytes, &word, sizeof word); }

// Between a word as it lies in memory and one whose top bit is the leftmost pixel. Compilers make it one instruction.
constexpr uint64_t SwapBytes(uint64_t word) {
  word = (word & 0x00FF00FF00FF00FF) << 8 | (word >> 8 & 0x00FF00FF00FF00FF);
  word = (word & 0x0000FFFF0000FFFF) << 16 | (word >> 16 & 0x0000FFFF0000FFFF);
  return word << 32 | word >> 32;
}

// A position in rows that are walked side by side.
template <typename Unit>
struct Lane {
  size_t at;

  uint64_t Load(const uint8_t* row) const {
    Unit unit;
    std::memcpy(&unit, row + at, sizeof unit);
    return unit;
  }
  void Store(uint8_t* row, uint64_t value) const {
    const auto unit = static_cast<Unit>(value);
    std::memcpy(row + at, &unit, sizeof unit);
  }
};

// Calls `step` with a Lane for every whole word of `size` bytes, then for every byte left.
template <typename Step>
inline void ForEachLane(size_t size, Step step) {
  size_t at = 0;
  for (; at + kWordBytes <= size; at += kWordBytes) step(Lane<uint64_t>{at});
  for (; at < size; ++at) step(Lane<uint8_t>{at});
}

inline void OrRow(const uint8_t* from, uint8_t* into, size_t size) {
  ForEachLane(size, [=](auto lane) { lane.Store(into, lane.Load(into) | lane.Load(from)); });
}

// Fills `out` with the row's bits from `first_bit` on, each byte XORed with `flip`. Bits outside the row count as 0.
void CopyBits(Bytes row, int64_t first_bit, uint8_t flip, std::span<uint8_t> out);

// Reverses the order of all its bits.
void MirrorBits(std::span<uint8_t> row);

// The row without the bytes equal to `fill` at either end.
Bytes TrimBytes(Bytes row, uint8_t fill);

}  // namespace kvx
