#include "render/blit/transpose.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "render/blit/bit_rows.h"
#include "render/blit/wide_instructions.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(KVX_NO_WIDE_INSTRUCTIONS)
#include <immintrin.h>
#define KVX_WIDE_TRANSPOSE 1
#endif

namespace kvx {
namespace {

// A word, or the same word of several blocks side by side in a vector register, on which the same shifts and masks
// act lane by lane.
#if defined(__GNUC__)
using TwoWords = uint64_t __attribute__((vector_size(2 * kWordBytes)));
using FourWords = uint64_t __attribute__((vector_size(4 * kWordBytes)));
#else
using TwoWords = uint64_t;
using FourWords = uint64_t;
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(KVX_NO_WIDE_INSTRUCTIONS)
#define KVX_AVX2 __attribute__((target("avx2")))
#else
#define KVX_AVX2
#endif

template <typename Word>
constexpr size_t kBlocksIn = sizeof(Word) / kWordBytes;

template <typename Word>
[[gnu::always_inline]] inline uint64_t LaneOf(const Word& word, size_t block) {
  if constexpr (std::is_same_v<Word, uint64_t>) {
    return word;
  } else {
    return word[block];
  }
}

template <typename Word>
[[gnu::always_inline]] inline void SetLane(Word& word, size_t block, uint64_t value) {
  if constexpr (std::is_same_v<Word, uint64_t>) {
    word = value;
  } else {
    word[block] = value;
  }
}

// Exchanges the upper halves of the fields of 2 * kBits in `a` with the lower halves in `b`.
template <size_t kBits, typename Word>
[[gnu::always_inline]] inline void ExchangeHalves(Word& a, Word& b) {
  constexpr uint64_t kLowerHalves = kAllOnes / ((uint64_t{1} << kBits) + 1);
  const Word differences = (a >> kBits ^ b) & kLowerHalves;
  a ^= differences << kBits;
  b ^= differences;
}

// Transposes every square that eight words make with eight neighbouring fields of kBits.
template <size_t kBits, typename Word>
[[gnu::always_inline]] inline void TransposeEight(Word* words) {
  for (const size_t i : {0, 1, 2, 3}) ExchangeHalves<4 * kBits>(words[i], words[i + 4]);
  for (const size_t i : {0, 1, 4, 5}) ExchangeHalves<2 * kBits>(words[i], words[i + 2]);
  for (const size_t i : {0, 2, 4, 6}) ExchangeHalves<kBits>(words[i], words[i + 1]);
}

// 64 pixels of kBytes each, or their planes, in every lane of Word. The bit transpose gathers each byte of every
// eighth pixel into one word; the byte transpose then deals those words out in the order of the pixels. The blocks of
// a Word's lanes follow each other in the row.
template <size_t kBytes, typename Word = uint64_t>
struct PixelBlock {
  static constexpr size_t kWords = 8 * kBytes;
  static constexpr size_t kPixelBytes = kWordBits * kBytes;
  using Words = std::array<Word, kWords>;

  static constexpr size_t GatheredWord(size_t pixel_byte) { return pixel_byte % kBytes * 8 + 7 - pixel_byte / kBytes; }
  static constexpr size_t PixelOffset(size_t word) { return (word % 8 * kBytes + word / 8) * kWordBytes; }

  [[gnu::always_inline]] static void Pack(Words planes, uint8_t* pixels) {
    for (size_t i = 0; i < kWords; i += 8) TransposeEight<1>(&planes[i]);
    Words words;
    for (size_t i = 0; i < kWords; ++i) words[i] = planes[GatheredWord(i)];
    for (size_t i = 0; i < kWords; i += 8) TransposeEight<8>(&words[i]);
    for (size_t i = 0; i < kWords; ++i) {
      for (size_t block = 0; block < kBlocksIn<Word>; ++block) {
        StoreWord(pixels + block * kPixelBytes + PixelOffset(i), LaneOf(words[i], block));
      }
    }
  }

  [[gnu::always_inline]] static Words Unpack(const uint8_t* pixels) {
    Words words;
    for (size_t i = 0; i < kWords; ++i) {
      for (size_t block = 0; block < kBlocksIn<Word>; ++block) {
        SetLane(words[i], block, LoadWord(pixels + block * kPixelBytes + PixelOffset(i)));
      }
    }
    for (size_t i = 0; i < kWords; i += 8) TransposeEight<8>(&words[i]);
    Words planes;
    for (size_t i = 0; i < kWords; ++i) planes[GatheredWord(i)] = words[i];
    for (size_t i = 0; i < kWords; i += 8) TransposeEight<1>(&planes[i]);
    return planes;
  }

  // The blocks from x on, whose planes lie side by side.
  [[gnu::always_inline]] static void PackFrom(std::span<const uint8_t* const> planes, size_t x, uint8_t* pixels) {
    Words words{};
    for (size_t p = 0; p < planes.size(); ++p) std::memcpy(&words[p], planes[p] + x / 8, sizeof(Word));
    Pack(words, pixels + x * kBytes);
  }

  [[gnu::always_inline]] static void UnpackFrom(const uint8_t* pixels, size_t x, uint8_t* bits, size_t plane_stride,
                                                size_t planes) {
    const Words words = Unpack(pixels + x * kBytes);
    for (size_t p = 0; p < planes; ++p) std::memcpy(bits + p * plane_stride + x / 8, &words[p], sizeof(Word));
  }
};

// The changing blocks from x to `end`, as many at a time as a Word holds. Gives how many pixels it did.
template <size_t kBytes, typename Word>
[[gnu::always_inline]] inline size_t PackBlocks(std::span<const uint8_t* const> planes, size_t x, size_t end,
                                                uint8_t* pixels) {
  constexpr size_t kPixels = kBlocksIn<Word> * kWordBits;
  const size_t from = x;
  for (; x + kPixels <= end; x += kPixels) PixelBlock<kBytes, Word>::PackFrom(planes, x, pixels);
  return x - from;
}

template <size_t kBytes, typename Word>
[[gnu::always_inline]] inline size_t UnpackBlocks(const uint8_t* pixels, size_t x, size_t end, uint8_t* bits,
                                                  size_t plane_stride, size_t planes) {
  constexpr size_t kPixels = kBlocksIn<Word> * kWordBits;
  const size_t from = x;
  for (; x + kPixels <= end; x += kPixels) PixelBlock<kBytes, Word>::UnpackFrom(pixels, x, bits, plane_stride, planes);
  return x - from;
}

// Two blocks at a time in the 128-bit registers that every 64-bit x86 processor has, and four where it has 256-bit
// ones.
template <size_t kBytes>
size_t PackPairs(std::span<const uint8_t* const> planes, size_t x, size_t end, uint8_t* pixels) {
  return PackBlocks<kBytes, TwoWords>(planes, x, end, pixels);
}
template <size_t kBytes>
size_t UnpackPairs(const uint8_t* pixels, size_t x, size_t end, uint8_t* bits, size_t plane_stride, size_t planes) {
  return UnpackBlocks<kBytes, TwoWords>(pixels, x, end, bits, plane_stride, planes);
}

template <size_t kBytes>
KVX_AVX2 size_t PackFours(std::span<const uint8_t* const> planes, size_t x, size_t end, uint8_t* pixels) {
  return PackBlocks<kBytes, FourWords>(planes, x, end, pixels);
}
template <size_t kBytes>
KVX_AVX2 size_t UnpackFours(const uint8_t* pixels, size_t x, size_t end, uint8_t* bits, size_t plane_stride,
                            size_t planes) {
  return UnpackBlocks<kBytes, FourWords>(pixels, x, end, bits, plane_stride, planes);
}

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

// Most of a page is even colour, so both ways a block like the one before it is not transposed again. Runs of
// changing blocks go to the widest registers there are.
bool PlanesRepeat(std::span<const uint8_t* const> planes, size_t x) {
  if (x == 0) return false;
  return std::ranges::all_of(
      planes, [x](const uint8_t* plane) { return LoadWord(plane + x / 8) == LoadWord(plane + x / 8 - kWordBytes); });
}

template <size_t kBytes>
void PackRow(std::span<const uint8_t* const> planes, size_t width, uint8_t* pixels) {
  using Block = PixelBlock<kBytes>;
  constexpr size_t kBlockBytes = Block::kPixelBytes;
  const bool wide = HasWideInstructions();
  const bool avx2 = HasAvx2();
  size_t x = 0;
  while (x + kWordBits <= width) {
    if (PlanesRepeat(planes, x)) {
      std::memcpy(pixels + x * kBytes, pixels + x * kBytes - kBlockBytes, kBlockBytes);
      x += kWordBits;
      continue;
    }
    // The changing blocks from x on.
    size_t end = x + kWordBits;
    while (end + kWordBits <= width && !PlanesRepeat(planes, end)) end += kWordBits;
    if (wide) {
      typename Block::Words words{};
      for (; x < end; x += kWordBits) {
        for (size_t p = 0; p < planes.size(); ++p) words[p] = LoadWord(planes[p] + x / 8);
        PackWide<kBytes>(words.data(), pixels + x * kBytes);
      }
      continue;
    }
    if (avx2) x += PackFours<kBytes>(planes, x, end, pixels);
    x += PackPairs<kBytes>(planes, x, end, pixels);
    for (; x < end; x += kWordBits) Block::PackFrom(planes, x, pixels);
  }
  if (x == width) return;

  typename Block::Words words{};
  std::array<uint8_t, kBlockBytes> last;
  for (size_t p = 0; p < planes.size(); ++p) std::memcpy(&words[p], planes[p] + x / 8, BytesOfBits(width - x));
  Block::Pack(words, last.data());
  std::memcpy(pixels + x * kBytes, last.data(), (width - x) * kBytes);
}

template <size_t kBytes>
bool PixelsRepeat(const uint8_t* pixels, size_t x) {
  constexpr size_t kBlockBytes = PixelBlock<kBytes>::kPixelBytes;
  return x != 0 && std::memcmp(pixels + x * kBytes, pixels + x * kBytes - kBlockBytes, kBlockBytes) == 0;
}

template <size_t kBytes>
void UnpackRow(const uint8_t* pixels, size_t width, uint8_t* bits, size_t plane_stride, size_t planes) {
  using Block = PixelBlock<kBytes>;
  const bool wide = HasWideInstructions();
  const bool avx2 = HasAvx2();
  size_t x = 0;
  while (x + kWordBits <= width) {
    if (PixelsRepeat<kBytes>(pixels, x)) {
      for (size_t p = 0; p < planes; ++p) {
        uint8_t* const plane = bits + p * plane_stride + x / 8;
        std::memcpy(plane, plane - kWordBytes, kWordBytes);
      }
      x += kWordBits;
      continue;
    }
    size_t end = x + kWordBits;
    while (end + kWordBits <= width && !PixelsRepeat<kBytes>(pixels, end)) end += kWordBits;
    if (wide) {
      typename Block::Words words{};
      for (; x < end; x += kWordBits) {
        UnpackWide<kBytes>(pixels + x * kBytes, words.data());
        for (size_t p = 0; p < planes; ++p) StoreWord(bits + p * plane_stride + x / 8, words[p]);
      }
      continue;
    }
    if (avx2) x += UnpackFours<kBytes>(pixels, x, end, bits, plane_stride, planes);
    x += UnpackPairs<kBytes>(pixels, x, end, bits, plane_stride, planes);
    for (; x < end; x += kWordBits) Block::UnpackFrom(pixels, x, bits, plane_stride, planes);
  }
  if (x == width) return;

  std::array<uint8_t, Block::kPixelBytes> last{};
  std::memcpy(last.data(), pixels + x * kBytes, (width - x) * kBytes);
  const typename Block::Words words = Block::Unpack(last.data());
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
