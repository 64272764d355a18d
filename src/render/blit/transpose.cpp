#include "render/blit/transpose.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "render/blit/bit_rows.h"
#include "render/blit/wide_instructions.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KVX_WIDE_TRANSPOSE 1
#endif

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

#if KVX_WIDE_TRANSPOSE
// Where the processor can, eight planes of 64 pixels are turned in a few instructions: the bytes of each column of
// eight pixels are brought together, and an affine transform over GF(2) exchanges the rows and columns of its bits.
#define KVX_WIDE __attribute__((target("avx512f,avx512bw,avx512vbmi,gfni")))

// Byte i of every word becomes bit 7 - i of the pixels' byte, which reverses the order of a column's bits.
constexpr int64_t kColumnBits = 0x0102040810204080;

struct ByteIndices {
  std::array<uint8_t, 64> at;
};

// Plane p's byte j, at 8p + j, goes to 8j + 7 - p, and back.
constexpr ByteIndices kToColumns = [] {
  ByteIndices indices{};
  for (uint8_t i = 0; i < 64; ++i) indices.at[i % 8 * 8 + 7 - i / 8] = i;
  return indices;
}();
constexpr ByteIndices kToPlanes = [] {
  ByteIndices indices{};
  for (uint8_t i = 0; i < 64; ++i) indices.at[i] = static_cast<uint8_t>(i % 8 * 8 + 7 - i / 8);
  return indices;
}();

// Byte k of the pixels of a block of kBytes each: which byte of the block the m-th byte of part `part` of it takes.
template <size_t kBytes>
constexpr std::array<ByteIndices, kBytes> kInterleaved = [] {
  std::array<ByteIndices, kBytes> parts{};
  for (size_t m = 0; m < 64 * kBytes; ++m)
    parts[m / 64].at[m % 64] = static_cast<uint8_t>(m % kBytes * 64 + m / kBytes);
  return parts;
}();
template <size_t kBytes>
constexpr std::array<ByteIndices, kBytes> kDealt = [] {
  std::array<ByteIndices, kBytes> parts{};
  for (size_t m = 0; m < 64 * kBytes; ++m) parts[m % kBytes].at[m / kBytes] = static_cast<uint8_t>(m);
  return parts;
}();

// Registers, which std::array cannot hold without losing their alignment.
struct ThreeRegisters {
  __m512i at[3];  // NOLINT(*-avoid-c-arrays)
};

KVX_WIDE inline __m512i LoadIndices(const ByteIndices& indices) { return _mm512_loadu_si512(indices.at.data()); }

KVX_WIDE inline __m512i PermuteBytes(const ByteIndices& indices, __m512i from) {
  return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, LoadIndices(indices), from);
}

// Picks bytes 0 to 191 of three registers.
KVX_WIDE inline __m512i PickBytes(const ThreeRegisters& registers, const ByteIndices& indices, size_t sources) {
  const __m512i* const from = registers.at;
  const __m512i at = LoadIndices(indices);
  if (sources == 1) return PermuteBytes(indices, from[0]);
  const __m512i low = _mm512_permutex2var_epi8(from[0], at, from[1]);
  if (sources == 2) return low;
  const __mmask64 high = _mm512_movepi8_mask(at);  // indices from 128 on
  return _mm512_mask_permutexvar_epi8(low, high, at, from[2]);
}

template <size_t kBytes>
KVX_WIDE void PackWide(const uint64_t* planes, uint8_t* pixels) {
  ThreeRegisters columns{};
  for (size_t k = 0; k < kBytes; ++k) {
    const __m512i gathered = PermuteBytes(kToColumns, _mm512_loadu_si512(planes + 8 * k));
    columns.at[k] = _mm512_gf2p8affine_epi64_epi8(_mm512_set1_epi64(kColumnBits), gathered, 0);
  }
  for (size_t part = 0; part < kBytes; ++part) {
    _mm512_storeu_si512(pixels + 64 * part, PickBytes(columns, kInterleaved<kBytes>[part], kBytes));
  }
}

template <size_t kBytes>
KVX_WIDE void UnpackWide(const uint8_t* pixels, uint64_t* planes) {
  ThreeRegisters parts{};
  for (size_t part = 0; part < kBytes; ++part) parts.at[part] = _mm512_loadu_si512(pixels + 64 * part);
  for (size_t k = 0; k < kBytes; ++k) {
    const __m512i column = PickBytes(parts, kDealt<kBytes>[k], kBytes);
    const __m512i rows = _mm512_gf2p8affine_epi64_epi8(_mm512_set1_epi64(kColumnBits), column, 0);
    _mm512_storeu_si512(planes + 8 * k, PermuteBytes(kToPlanes, rows));
  }
}
#else
template <size_t kBytes>
void PackWide(const uint64_t*, uint8_t*) {}
template <size_t kBytes>
void UnpackWide(const uint8_t*, uint64_t*) {}
#endif

// Most of a page is even colour, so both ways a block like the one before it is not transposed again.
template <size_t kBytes>
void PackRow(std::span<const uint8_t* const> planes, size_t width, uint8_t* pixels) {
  using Block = PixelBlock<kBytes>;
  typename Block::Words words{};
  const bool wide = HasWideInstructions();
  size_t x = 0;
  for (; x + kWordBits <= width; x += kWordBits) {
    uint64_t changes = x == 0;
    for (size_t p = 0; p < planes.size(); ++p) {
      const uint64_t word = LoadWord(planes[p] + x / 8);
      changes |= word ^ std::exchange(words[p], word);
    }
    uint8_t* const block = pixels + x * kBytes;
    if (changes != 0 && wide) {
      PackWide<kBytes>(words.data(), block);
    } else if (changes != 0) {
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
  const bool wide = HasWideInstructions();
  size_t x = 0;
  for (; x + kWordBits <= width; x += kWordBits) {
    const uint8_t* const block = pixels + x * kBytes;
    if (x == 0 || std::memcmp(block, block - sizeof words, sizeof words) != 0) {
      if (wide) {
        UnpackWide<kBytes>(block, words.data());
      } else {
        words = Block::Unpack(block);
      }
    }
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
