#include "render/colour/dither.h"

#include <algorithm>
#include <array>
#include <vector>

#include "render/blit/bit_rows.h"
#include "render/blit/transpose.h"
#include "render/colour/page_palette.h"

namespace kvx {
namespace {

constexpr uint32_t kBlackDarkness = 25500;
constexpr int32_t kMaxTabledPlanes = 8;

struct DitherState {
  size_t width = 0;
  size_t row_bytes = 0;
  std::array<uint16_t, 1 << kMaxTabledPlanes> index_darkness{};
  ByteVector pixels;
  std::vector<uint16_t> errors;  // what the row above left for each pixel; always below kBlackDarkness
};

DitherState state;

constexpr uint32_t Darkness(uint32_t red, uint32_t green, uint32_t blue) {
  return kBlackDarkness - 30 * red - 59 * green - 11 * blue;
}

// Of each pixel's error 3/8 go right, 3/8 down and 1/4 down to the right.
template <typename DarknessAt>
void DiffuseRow(DarknessAt darkness_at, uint8_t* out) {
  uint16_t* const errors = state.errors.data();
  const size_t width = state.width;
  uint32_t straight = 0;
  uint32_t diagonal = 0;
  for (size_t first = 0; first < width; first += 8) {
    const size_t end = std::min(first + 8, width);
    uint32_t bits = 0;
    for (size_t x = first; x < end; ++x) {
      const uint32_t sum = errors[x] + darkness_at(x) + straight;
      const uint32_t error = std::min(sum, sum - kBlackDarkness);  // the difference wraps below black
      bits = bits << 1 | (sum >= kBlackDarkness);
      straight = (error >> 3) * 3;
      errors[x] = static_cast<uint16_t>(straight + diagonal);
      diagonal = error >> 2;
    }
    out[first / 8] = static_cast<uint8_t>(bits << (first + 8 - end));
  }
  std::fill(out + BytesOfBits(width), out + state.row_bytes, uint8_t{0});
}

void DitherRow(const PlanarRow& row, uint8_t* out) {
  uint8_t* const pixels = state.pixels.data();
  if (row.planes <= kMaxTabledPlanes) {
    PlanesToPixels(row, state.width, pixels);
    DiffuseRow([pixels](size_t x) -> uint32_t { return state.index_darkness[pixels[x]]; }, out);
  } else {
    OutputRowToBgr(row, state.width, pixels);
    DiffuseRow([pixels](size_t x) { return Darkness(pixels[3 * x + 2], pixels[3 * x + 1], pixels[3 * x]); }, out);
  }
}

}  // namespace

void BeginDither(int32_t width, int32_t row_bytes) {
  state = {.width = static_cast<size_t>(width), .row_bytes = static_cast<size_t>(row_bytes)};
  state.pixels.resize(state.width * kPrimaries);
  state.errors.resize(state.width);
  for (uint32_t index = 0; index < state.index_darkness.size(); ++index) {
    const ColourKey key = OutputIndexToColourKey(index);
    state.index_darkness[index] = static_cast<uint16_t>(Darkness(Red(key), Green(key), Blue(key)));
  }
}

void DitherBandToMono(uint8_t* band, int32_t rows) {
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* const row = band + static_cast<size_t>(y) * state.row_bytes;
    DitherRow({row, static_cast<size_t>(rows) * state.row_bytes, PagePlaneCount()}, row);
  }
}

void EndDither() { state = {}; }

}  // namespace kvx
