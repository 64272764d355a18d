#include "render/colour/dither.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(KVX_NO_WIDE_INSTRUCTIONS)
#include <immintrin.h>
#define KVX_WIDE_DARKNESS 1
#endif

#include "render/blit/bit_rows.h"
#include "render/blit/transpose.h"
#include "render/blit/wide_instructions.h"
#include "render/colour/page_palette.h"
#include "runtime/fixed_point.h"

namespace kvx {
namespace {

constexpr uint32_t kBlackDarkness = 25500;
constexpr int32_t kMaxTabledPlanes = 8;

// Rows are diffused together, each one pixel behind the row above, whose errors it takes as they are made. A step
// handles one pixel of every row. Each row's darkness is kept one pixel further on than the row above, so that the
// lanes of a step are a column of the rows. Sixteen rows fill a 256-bit register, or two of 128 bits whose steps
// overlap.
constexpr size_t kLanes = 16;
// Lanes of a 128-bit register.
constexpr size_t kNarrowLanes = 8;
// Steps that make a word of output bits for each row.
constexpr size_t kStepsPerWord = 16;
// Room before each output row for the bits of the first steps, which lie left of a lower row's start.
constexpr size_t kLeadBytes = 2;

using Lanes = std::array<uint16_t, kLanes>;

struct DitherState {
  size_t width = 0;
  size_t row_bytes = 0;
  int32_t planes = 1;
  bool pure_cube = false;
  std::array<uint16_t, 1 << kMaxTabledPlanes> index_darkness{};
  // In a pure cube each primary has its own bits of the index, and lightens by its own amount.
  std::array<std::array<uint16_t, 1 << kPrimaryBits>, kPrimaries> cube_lightness{};
  ByteVector pixels;
  std::vector<uint16_t> errors;  // what the row above left for each pixel, then zeros; always below kBlackDarkness
  size_t row_steps = 0;
  std::vector<uint16_t> darkness;  // row_steps for each lane
  std::vector<Lanes> below;        // the errors that each step leaves for the row below
  std::vector<uint16_t> bits;      // a word for each row every kStepsPerWord steps
  ByteVector out;                  // the rows of a group, each with kLeadBytes before and a word after
};

DitherState state;

constexpr uint32_t Darkness(uint32_t red, uint32_t green, uint32_t blue) {
  return kBlackDarkness - 30 * red - 59 * green - 11 * blue;
}

uint32_t DarknessOf(ColourKey key) { return Darkness(Red(key), Green(key), Blue(key)); }

size_t Steps(size_t rows) { return RoundUp(state.width + rows - 1, kStepsPerWord); }
uint16_t* LaneDarkness(size_t lane) { return state.darkness.data() + lane * state.row_steps; }
size_t OutRowBytes() { return kLeadBytes + state.row_bytes + kWordBytes; }

// Writes the darkness of a row's pixels where the steps of lane `lane` find them.
template <typename DarknessAt>
void SpreadDarkness(size_t lane, DarknessAt darkness_at) {
  uint16_t* const steps = LaneDarkness(lane) + lane;
  for (size_t x = 0; x < state.width; ++x) steps[x] = static_cast<uint16_t>(darkness_at(x));
}

// Most of a page is flat colour, so a colour is looked up only when it changes.
template <typename IndexAt>
void SpreadLookedUp(size_t lane, IndexAt index_at) {
  uint32_t last = index_at(0);
  uint32_t darkness = DarknessOf(OutputIndexToColourKey(last));
  SpreadDarkness(lane, [&](size_t x) {
    if (const uint32_t index = index_at(x); index != last) darkness = DarknessOf(OutputIndexToColourKey(last = index));
    return darkness;
  });
}

void ReadPlanes(size_t lane, const PlanarRow& row) {
  uint8_t* const pixels = state.pixels.data();
  PlanesToPixels(row, state.width, pixels);
  if (row.planes <= kMaxTabledPlanes) {
    SpreadDarkness(lane, [pixels](size_t x) { return state.index_darkness[pixels[x]]; });
    return;
  }
  const size_t pixel_bytes = BytesOfBits(static_cast<size_t>(row.planes));
  SpreadLookedUp(lane, [=](size_t x) {
    uint32_t index = 0;
    for (size_t i = 0; i < pixel_bytes; ++i) index |= uint32_t{pixels[x * pixel_bytes + i]} << 8 * i;
    return index;
  });
}

#if KVX_WIDE_DARKNESS
constexpr size_t kWidePixels = 32;

// Where in 96 bytes of blue, green and red each pixel finds a primary, as the low byte of a 16-bit lane.
constexpr std::array<std::array<uint8_t, 64>, kPrimaries> kPrimaryBytes = [] {
  std::array<std::array<uint8_t, 64>, kPrimaries> at{};
  for (size_t primary = 0; primary < kPrimaries; ++primary) {
    for (size_t pixel = 0; pixel < kWidePixels; ++pixel) {
      at[primary][2 * pixel] = static_cast<uint8_t>(kPrimaries * pixel + primary);
    }
  }
  return at;
}();

// The darkness of pixels of blue, green and red, 32 at a time; gives how many it did.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) size_t WideCubeDarkness(const uint8_t* pixels, size_t count,
                                                                               uint16_t* out) {
  constexpr __mmask64 kLowBytes = 0x5555555555555555;
  constexpr __mmask64 kFirstHalf = 0xFFFFFFFF;
  const __m512i blue_at = _mm512_loadu_si512(kPrimaryBytes[0].data());
  const __m512i green_at = _mm512_loadu_si512(kPrimaryBytes[1].data());
  const __m512i red_at = _mm512_loadu_si512(kPrimaryBytes[2].data());
  const __m512i black = _mm512_set1_epi16(static_cast<int16_t>(kBlackDarkness));
  size_t x = 0;
  for (; x + kWidePixels <= count; x += kWidePixels) {
    const uint8_t* const bytes = pixels + kPrimaries * x;
    const __m512i low = _mm512_loadu_si512(bytes);
    const __m512i high = _mm512_maskz_loadu_epi8(kFirstHalf, bytes + 64);
    const __m512i blue = _mm512_maskz_permutex2var_epi8(kLowBytes, low, blue_at, high);
    const __m512i green = _mm512_maskz_permutex2var_epi8(kLowBytes, low, green_at, high);
    const __m512i red = _mm512_maskz_permutex2var_epi8(kLowBytes, low, red_at, high);
    const __m512i light = _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(red, _mm512_set1_epi16(30)),
                                                            _mm512_mullo_epi16(green, _mm512_set1_epi16(59))),
                                           _mm512_mullo_epi16(blue, _mm512_set1_epi16(11)));
    _mm512_storeu_si512(out + x, _mm512_sub_epi16(black, light));
  }
  return x;
}
#else
size_t WideCubeDarkness(const uint8_t*, size_t, uint16_t*) { return 0; }
#endif

#if defined(__SSE2__)
// The same in the 128-bit registers every 64-bit x86 processor has, eight pixels at a time. It may read the bytes of
// two pixels more than it does.
size_t NarrowCubeDarkness(const uint8_t* pixels, size_t count, uint16_t* out) {
  constexpr size_t kAtOnce = 8;
  constexpr size_t kReadBeyond = 2;
  const __m128i first_lane = _mm_set_epi32(0, 0, 0, 0xFFFFFF);
  const __m128i second_lane = _mm_slli_si128(first_lane, 4);
  const __m128i third_lane = _mm_slli_si128(first_lane, 8);
  const __m128i fourth_lane = _mm_slli_si128(first_lane, 12);
  const __m128i blue_and_red = _mm_set1_epi32(0x00FF00FF);
  const __m128i low_byte = _mm_set1_epi32(0xFF);
  const __m128i blue_red_weights = _mm_set1_epi32(30 << 16 | 11);
  const __m128i green_weight = _mm_set1_epi32(59);
  const __m128i black = _mm_set1_epi16(static_cast<int16_t>(kBlackDarkness));
  // Each pixel of four in a 32-bit lane of its own: blue in the low byte, then green and red.
  const auto lightness = [&](const uint8_t* bytes) {
    const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i lanes =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(row, first_lane), _mm_and_si128(_mm_slli_si128(row, 1), second_lane)),
                     _mm_or_si128(_mm_and_si128(_mm_slli_si128(row, 2), third_lane),
                                  _mm_and_si128(_mm_slli_si128(row, 3), fourth_lane)));
    const __m128i blue_red = _mm_madd_epi16(_mm_and_si128(lanes, blue_and_red), blue_red_weights);
    const __m128i green = _mm_madd_epi16(_mm_and_si128(_mm_srli_epi32(lanes, 8), low_byte), green_weight);
    return _mm_add_epi32(blue_red, green);
  };
  size_t x = 0;
  for (; x + kAtOnce + kReadBeyond <= count; x += kAtOnce) {
    const uint8_t* const bytes = pixels + kPrimaries * x;
    const __m128i light = _mm_packs_epi32(lightness(bytes), lightness(bytes + 4 * kPrimaries));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_sub_epi16(black, light));
  }
  return x;
}
#else
size_t NarrowCubeDarkness(const uint8_t*, size_t, uint16_t*) { return 0; }
#endif

// Most significant byte first.
uint32_t PixelIndexAt(const uint8_t* pixels, size_t x, size_t pixel_bytes) {
  uint32_t index = 0;
  for (size_t i = 0; i < pixel_bytes; ++i) index = index << 8 | pixels[x * pixel_bytes + i];
  return index;
}

void ReadPixels(size_t lane, const uint8_t* pixels, size_t pixel_bytes) {
  if (pixel_bytes == 1) {
    SpreadDarkness(lane, [pixels](size_t x) { return state.index_darkness[pixels[x]]; });
  } else if (state.pure_cube && state.planes == kPrimaries * kPrimaryBits) {
    uint16_t* const out = LaneDarkness(lane) + lane;
    const size_t done = HasWideInstructions() ? WideCubeDarkness(pixels, state.width, out)
                                              : NarrowCubeDarkness(pixels, state.width, out);
    for (size_t x = done; x < state.width; ++x) {
      out[x] = static_cast<uint16_t>(Darkness(pixels[3 * x + 2], pixels[3 * x + 1], pixels[3 * x]));
    }
  } else if (state.pure_cube) {
    const auto bits = static_cast<uint32_t>(state.planes / kPrimaries);
    const uint32_t mask = (1u << bits) - 1;
    const auto& lightness = state.cube_lightness;
    SpreadDarkness(lane, [&](size_t x) {
      const uint32_t index = PixelIndexAt(pixels, x, pixel_bytes);
      return kBlackDarkness - lightness[0][index & mask] - lightness[1][index >> bits & mask] -
             lightness[2][index >> 2 * bits & mask];
    });
  } else {
    SpreadLookedUp(lane, [=](size_t x) { return PixelIndexAt(pixels, x, pixel_bytes); });
  }
}

// A lane's steps before its row's first pixel and after its last are dark 0, and so are those of a lane without a row.
// They stay 0 and so make no bits.
void ClearIdleLanes(size_t rows) {
  for (size_t lane = rows; lane < kLanes; ++lane) std::fill_n(LaneDarkness(lane), state.row_steps, uint16_t{0});
}

// Of each pixel's error 3/8 go right, 3/8 down and 1/4 down to the right, each truncated.
#if defined(__SSE2__)
// Eight registers, which std::array cannot hold without losing their alignment.
struct Registers {
  __m128i at[kNarrowLanes];  // NOLINT(*-avoid-c-arrays)
  __m128i& operator[](size_t i) { return at[i]; }
};

// The darkness of eight steps from `first` on of the eight lanes from `first_lane`, a step to a register.
Registers DarknessColumns(size_t first, size_t first_lane) {
  Registers rows;
  for (size_t lane = 0; lane < kNarrowLanes; ++lane) {
    rows[lane] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(LaneDarkness(first_lane + lane) + first));
  }
  Registers pairs;
  for (size_t i = 0; i < kNarrowLanes; i += 2) {
    pairs[i / 2] = _mm_unpacklo_epi16(rows[i], rows[i + 1]);
    pairs[i / 2 + 4] = _mm_unpackhi_epi16(rows[i], rows[i + 1]);
  }
  Registers quads;
  for (size_t i = 0; i < kNarrowLanes; i += 4) {
    quads[i] = _mm_unpacklo_epi32(pairs[i], pairs[i + 1]);
    quads[i + 1] = _mm_unpackhi_epi32(pairs[i], pairs[i + 1]);
    quads[i + 2] = _mm_unpacklo_epi32(pairs[i + 2], pairs[i + 3]);
    quads[i + 3] = _mm_unpackhi_epi32(pairs[i + 2], pairs[i + 3]);
  }
  Registers columns;
  for (size_t i = 0; i < 4; ++i) {
    const size_t upper = i / 2 * 4 + i % 2;  // the quad of rows 0 to 3, and two on that of rows 4 to 7
    columns[2 * i] = _mm_unpacklo_epi64(quads[upper], quads[upper + 2]);
    columns[2 * i + 1] = _mm_unpackhi_epi64(quads[upper], quads[upper + 2]);
  }
  return columns;
}

// The darkness of all sixteen lanes for eight steps, loaded every eight steps.
struct SixteenColumns {
  Registers upper;
  Registers lower;

  void LoadFor(size_t step) {
    if (step % kNarrowLanes != 0) return;
    upper = DarknessColumns(step, 0);
    lower = DarknessColumns(step, kNarrowLanes);
  }
};

// Lanes of 16 bits in a register of 128 or 256, on which arithmetic acts lane by lane.
using EightLanes = uint16_t __attribute__((vector_size(16)));
using SixteenLanes = uint16_t __attribute__((vector_size(32)));

// What a step carries to the next in each lane: the errors for the pixel below and for the one below to the right,
// that to the right, and the output bits so far.
template <typename Vector>
struct Carried {
  Vector below;
  Vector straight;
  Vector diagonal;
  Vector bits;
};

// One step of a register of lanes, whose rows above have left `from_above`.
template <typename Vector>
[[gnu::always_inline]] inline void Step(Carried<Vector>& carried, const Vector& from_above, const Vector& darkness) {
  const Vector sum = from_above + darkness + carried.straight;
  const auto paper = (Vector)(sum < kBlackDarkness);
  const Vector error = sum - (~paper & kBlackDarkness);
  const Vector eighths = error >> 3;
  carried.straight = eighths + eighths + eighths;
  carried.below = carried.straight + carried.diagonal;
  carried.diagonal = error >> 2;
  carried.bits = (carried.bits << 1) | (~paper & 1);
}

// Keeps what the lanes from `first_lane` on leave for the row below, and their output bits at the end of a word.
template <typename Vector>
[[gnu::always_inline]] inline void Keep(size_t step, const Carried<Vector>& carried, size_t first_lane) {
  std::memcpy(state.below[step].data() + first_lane, &carried.below, sizeof carried.below);
  if (step % kStepsPerWord == kStepsPerWord - 1) {
    std::memcpy(&state.bits[step / kStepsPerWord * kLanes + first_lane], &carried.bits, sizeof carried.bits);
  }
}

// Two registers of eight lanes, whose steps the processor overlaps: the lower takes from the top one's last lane.
void DiffuseSteps(size_t steps) {
  Carried<EightLanes> upper{};
  Carried<EightLanes> lower{};
  SixteenColumns columns;
  for (size_t t = 0; t < steps; ++t) {
    columns.LoadFor(t);
    const auto upper_below = (__m128i)upper.below;
    const auto upper_above = (EightLanes)_mm_insert_epi16(_mm_slli_si128(upper_below, 2), state.errors[t], 0);
    const auto lower_above =
        (EightLanes)_mm_or_si128(_mm_slli_si128((__m128i)lower.below, 2), _mm_srli_si128(upper_below, 14));
    Step(upper, upper_above, (EightLanes)columns.upper[t % kNarrowLanes]);
    Step(lower, lower_above, (EightLanes)columns.lower[t % kNarrowLanes]);
    Keep(t, upper, 0);
    Keep(t, lower, kNarrowLanes);
  }
}
#else
void DiffuseSteps(size_t steps) {
  Lanes straight{};
  Lanes diagonal{};
  Lanes below{};
  Lanes bits{};
  for (size_t t = 0; t < steps; ++t) {
    Lanes from_above;
    from_above[0] = state.errors[t];
    std::copy(below.begin(), below.end() - 1, from_above.begin() + 1);
    for (size_t lane = 0; lane < kLanes; ++lane) {
      const uint32_t sum = from_above[lane] + LaneDarkness(lane)[t] + straight[lane];
      const bool ink = sum >= kBlackDarkness;
      const uint32_t error = ink ? sum - kBlackDarkness : sum;
      straight[lane] = static_cast<uint16_t>((error >> 3) * 3);
      below[lane] = static_cast<uint16_t>(straight[lane] + diagonal[lane]);
      diagonal[lane] = static_cast<uint16_t>(error >> 2);
      bits[lane] = static_cast<uint16_t>(bits[lane] << 1 | ink);
    }
    state.below[t] = below;
    if (t % kStepsPerWord == kStepsPerWord - 1) std::ranges::copy(bits, &state.bits[t / kStepsPerWord * kLanes]);
  }
}
#endif

#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__) && !defined(KVX_NO_WIDE_INSTRUCTIONS)
#define KVX_AVX2 __attribute__((target("avx2")))

// All sixteen lanes in one 256-bit register.
KVX_AVX2 void WideDiffuseSteps(size_t steps) {
  Carried<SixteenLanes> carried{};
  SixteenColumns columns;
  for (size_t t = 0; t < steps; ++t) {
    columns.LoadFor(t);
    // Every lane moves up one, across the halves, and the first takes the row above the group.
    const auto below = (__m256i)carried.below;
    const __m256i moved = _mm256_alignr_epi8(below, _mm256_permute2x128_si256(below, below, 0x08), 14);
    const auto from_above =
        (SixteenLanes)_mm256_or_si256(moved, _mm256_zextsi128_si256(_mm_cvtsi32_si128(state.errors[t])));
    const auto darkness =
        (SixteenLanes)_mm256_set_m128i(columns.lower[t % kNarrowLanes], columns.upper[t % kNarrowLanes]);
    Step(carried, from_above, darkness);
    Keep(t, carried, 0);
  }
}
#else
void WideDiffuseSteps(size_t steps) { DiffuseSteps(steps); }
#endif

// Lane `lane` made the bits of its row's pixels from step - lane on.
void CollectBits(size_t rows, size_t steps) {
  std::fill_n(state.out.begin(), rows * OutRowBytes(), uint8_t{0});
  for (size_t word = 0; word < steps / kStepsPerWord; ++word) {
    for (size_t lane = 0; lane < rows; ++lane) {
      const size_t at = kLeadBytes * 8 + word * kStepsPerWord - lane;
      uint8_t* const bytes = &state.out[lane * OutRowBytes() + at / 8];
      const uint32_t placed = uint32_t{state.bits[word * kLanes + lane]} << (16 - at % 8);
      for (size_t i = 0; i < sizeof placed; ++i) bytes[i] |= static_cast<uint8_t>(placed >> (24 - 8 * i));
    }
  }
}

// Bits after the last pixel are 0.
void StoreRow(size_t lane, uint8_t* out) {
  uint8_t* const bits = &state.out[lane * OutRowBytes() + kLeadBytes];
  const size_t used = BytesOfBits(state.width);
  if (state.width % 8 != 0) bits[used - 1] &= static_cast<uint8_t>(0xFF00 >> state.width % 8);
  std::memcpy(out, bits, used);
  std::fill(out + used, out + state.row_bytes, uint8_t{0});
}

// The rows' darkness must be spread already.
void DitherRows(size_t rows, uint8_t* first_out) {
  const size_t steps = Steps(rows);
  ClearIdleLanes(rows);
  if (HasAvx2()) {
    WideDiffuseSteps(steps);
  } else {
    DiffuseSteps(steps);
  }
  for (size_t x = 0; x < state.width; ++x) state.errors[x] = state.below[x + rows - 1][rows - 1];
  CollectBits(rows, steps);
  for (size_t lane = 0; lane < rows; ++lane) StoreRow(lane, first_out + lane * state.row_bytes);
}

}  // namespace

void BeginDither(int32_t width, int32_t row_bytes) {
  state = {.width = static_cast<size_t>(width),
           .row_bytes = static_cast<size_t>(row_bytes),
           .planes = PagePlaneCount(),
           .pure_cube = IsPureCube()};
  const size_t steps = Steps(kLanes) + kLanes;
  state.row_steps = steps;
  state.pixels.resize(state.width * kPrimaries);
  state.errors.resize(steps);
  state.darkness.resize(kLanes * steps);
  state.below.resize(steps);
  state.bits.resize(steps / kStepsPerWord * kLanes);
  state.out.resize(kLanes * OutRowBytes());
  for (uint32_t index = 0; index < state.index_darkness.size(); ++index) {
    state.index_darkness[index] = static_cast<uint16_t>(DarknessOf(OutputIndexToColourKey(index)));
  }
  if (state.pure_cube) {
    const int32_t bits = state.planes / kPrimaries;
    for (uint32_t value = 0; value < 1u << bits; ++value) {
      const std::array lightness = {30 * Red(OutputIndexToColourKey(value)),
                                    59 * Green(OutputIndexToColourKey(value << bits)),
                                    11 * Blue(OutputIndexToColourKey(value << 2 * bits))};
      for (size_t primary = 0; primary < kPrimaries; ++primary) {
        state.cube_lightness[primary][value] = static_cast<uint16_t>(lightness[primary]);
      }
    }
  }
}

void DitherBandToMono(uint8_t* band, int32_t rows, size_t pixel_bytes) {
  const auto band_rows = static_cast<size_t>(std::max(rows, 0));
  const size_t plane_bytes = band_rows * state.row_bytes;
  const size_t pixel_row_bytes = state.row_bytes * 8 * pixel_bytes;
  for (size_t top = 0; top < band_rows; top += kLanes) {
    const size_t group = std::min(kLanes, band_rows - top);
    for (size_t lane = 0; lane < group; ++lane) {
      const size_t row = top + lane;
      if (pixel_bytes != 0) {
        ReadPixels(lane, band + row * pixel_row_bytes, pixel_bytes);
      } else {
        ReadPlanes(lane, {band + row * state.row_bytes, plane_bytes, state.planes});
      }
    }
    DitherRows(group, band + top * state.row_bytes);
  }
}

void EndDither() { state = {}; }

}  // namespace kvx
