#include "render/blit/transpose.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "render/blit/bit_rows.h"

namespace kvx {
namespace {

// Exchanges the upper halves of the fields of 2 * kBits in `a` with the lower halves in `b`.
template <size_t kBits>
inline void ExchangeHalves(uint64_t& a, uint64_t& b) {
  constexpr uint64_t kLowerHalves = kAllOnes / ((uint64_t{1} << kBits) + 1);
  const uint64_t differences = (a >> kBits ^ b) & kLowerHalves;
  a ^= differences << kBits;
  b ^= differences;
}

// Transposes every square that eight words make with eight neighbouring fields of kBits.
template <size_t kBits>
inline void TransposeEight(uint64_t* words) {
  for (const size_t i : {0, 1, 2, 3}) ExchangeHalves<4 * kBits>(words[i], words[i + 4]);
  for (const size_t i : {0, 1, 4, 5}) ExchangeHalves<2 * kBits>(words[i], words[i + 2]);
  for (const size_t i : {0, 2, 4, 6}) ExchangeHalves<kBits>(words[i], words[i + 1]);
}

// 64 pixels of kBytes each, or their planes. The bit transpose gathers each byte of every eighth pixel into one word;
// the byte transpose then deals those words out in the order of the pixels.
template <size_t kBytes>
struct PixelBlock {
  static constexpr size_t kWords = 8 * kBytes;
  using Words = std::array<uint64_t, kWords>;

  static constexpr size_t GatheredWord(size_t pixel_byte) { return pixel_byte % kBytes * 8 + 7 - pixel_byte / kBytes; }
  static constexpr size_t PixelOffset(size_t word) { return (word % 8 * kBytes + word / 8) * kWordBytes; }

  static void Pack(Words planes, uint8_t* pixels) {
    for (size_t i = 0; i < kWords; i += 8) TransposeEight<1>(&planes[i]);
    Words words;
    for (size_t i = 0; i < kWords; ++i) words[i] = planes[GatheredWord(i)];
    for (size_t i = 0; i < kWords; i += 8) TransposeEight<8>(&words[i]);
    for (size_t i = 0; i < kWords; ++i) StoreWord(pixels + PixelOffset(i), words[i]);
  }

  static Words Unpack(const uint8_t* pixels) {
    Words words;
    for (size_t i = 0; i < kWords; ++i) words[i] = LoadWord(pixels + PixelOffset(i));
    for (size_t i = 0; i < kWords; i += 8) TransposeEight<8>(&words[i]);
    Words planes;
    for (size_t i = 0; i < kWords; ++i) planes[GatheredWord(i)] = words[i];
    for (size_t i = 0; i < kWords; i += 8) TransposeEight<1>(&planes[i]);
    return planes;
  }
};

// Most of a page is even colour, so both ways a block like the one before it is not transposed again.
template <size_t kBytes>
void PackRow(std::span<const uint8_t* const> planes, size_t width, uint8_t* pixels) {
  using Block = PixelBlock<kBytes>;
  typename Block::Words words{};
  size_t x = 0;
  for (; x + kWordBits <= width; x += kWordBits) {
    uint64_t changes = x == 0;
    for (size_t p = 0; p < planes.size(); ++p) {
      const uint64_t word = LoadWord(planes[p] + x / 8);
      changes |= word ^ std::exchange(words[p], word);
    }
    uint8_t* const block = pixels + x * kBytes;
    if (changes != 0) {
      Block::Pack(words, block);
    } else {
      std::memcpy(block, block - sizeof words, sizeof words);
    }
  }
  if (x == width) return;

  std::array<uint8_t, kWordBits * kBytes> last;
  for (size_t p = 0; p < planes.size(); ++p) std::memcpy(&words[p], planes[p] + x / 8, BytesOfBits(width - x));
  Block::Pack(words, last.data());
  std::memcpy(pixels + x * kBytes, last.data(), (width - x) * kBytes);
}

template <size_t kBytes>
void UnpackRow(const uint8_t* pixels, size_t width, uint8_t* bits, size_t plane_stride, size_t planes) {
  using Block = PixelBlock<kBytes>;
  typename Block::Words words{};
  size_t x = 0;
  for (; x + kWordBits <= width; x += kWordBits) {
    const uint8_t* const block = pixels + x * kBytes;
    if (x == 0 || std::memcmp(block, block - sizeof words, sizeof words) != 0) words = Block::Unpack(block);
    for (size_t p = 0; p < planes; ++p) StoreWord(bits + p * plane_stride + x / 8, words[p]);
  }
  if (x == width) return;

  std::array<uint8_t, kWordBits * kBytes> last{};
  std::memcpy(last.data(), pixels + x * kBytes, (width - x) * kBytes);
  words = Block::Unpack(last.data());
  for (size_t p = 0; p < planes; ++p) std::memcpy(bits + p * plane_stride + x / 8, &words[p], BytesOfBits(width - x));
}

}  // namespace

void PlanesToPixels(std::span<const uint8_t* const> planes, size_t width, uint8_t* pixels) {
  const auto pack = planes.size() <= 8 ? PackRow<1> : planes.size() <= 16 ? PackRow<2> : PackRow<3>;
  pack(planes, width, pixels);
}

void PixelsToPlanes(const uint8_t* pixels, size_t width, uint8_t* bits, size_t plane_stride, int32_t planes) {
  const auto unpack = planes <= 8 ? UnpackRow<1> : planes <= 16 ? UnpackRow<2> : UnpackRow<3>;
  unpack(pixels, width, bits, plane_stride, static_cast<size_t>(planes));
}

void PlanesToPixels(const PlanarRow& row, size_t width, uint8_t* pixels) {
  std::array<const uint8_t*, kMaxPlanes> planes;
  for (int32_t p = 0; p < row.planes; ++p) planes[static_cast<size_t>(p)] = row.plane(p);
  PlanesToPixels(std::span(planes).first(static_cast<size_t>(row.planes)), width, pixels);
}

// Transposes each 8 x 8 square in place, then exchanges the squares. Columns run down from a byte's top bit, so
// each square's rows are taken from the bottom.
void TransposeTile(BitTile& tile) {
  BitTile turned;
  for (size_t square = 0; square < tile.size(); square += 8) {
    std::array<uint64_t, 8> rows;
    std::reverse_copy(&tile[square], &tile[square] + 8, rows.begin());
    TransposeEight<1>(rows.data());
    for (size_t i = 0; i < 8; ++i) turned[(7 - i) * 8 + square / 8] = rows[i];
  }
  for (size_t row = 0; row < 8; ++row) {
    TransposeEight<8>(&turned[row * 8]);
    for (size_t square = 0; square < 8; ++square) tile[square * 8 + row] = turned[row * 8 + square];
  }
}

}  // namespace kvx
