/*
 * Turns stretches of stored raster rows into device rows, as planes or as whole pixels. Prepare
 * must come first: it fixes the axis and window, works out which stored bytes are needed and picks
 * one of three ways to scale. A plane that finds no shortcut has its runs ORed into source_, is
 * mirrored there if the axis is reversed, and is scaled from there. Doubling swaps source_ with
 * spare_, so source_ has to be filled anew before each scaling.
 */
#include "render/raster/row_scaler.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "render/blit/bit_rows.h"
#include "render/blit/transpose.h"
#include "render/colour/colour_key.h"

namespace kvx {
namespace {

// The device byte for every way to advance through eight source bits, and every value of them.
using EnlargeTable = std::array<std::array<uint8_t, 256>, 128>;

// Bit k of `advances` moves on to the next source bit after device pixel k. With advances 8 and
// source 0x80, pixels 0 to 3 see the set bit and the others the clear one after it, which gives
// 0xF0.
EnlargeTable MakeEnlargeTable() {
  EnlargeTable table{};
  for (uint32_t advances = 0; advances < table.size(); ++advances) {
    for (uint32_t source = 0; source < table[advances].size(); ++source) {
      for (uint32_t pixel = 0, bits = source; pixel < 8; bits <<= advances >> pixel++ & 1) {
        table[advances][source] |= static_cast<uint8_t>((bits & 0x80) >> pixel);
      }
    }
  }
  return table;
}

// At least 57 pixels, the first in the top bit.
uint64_t WordAtBit(const uint8_t* row, uint32_t bit) { return SwapBytes(LoadWord(row + bit / 8)) << bit % 8; }

// The range must not be empty, or the last shift would be by a whole word, which is undefined. 100
// bits are tested as 56 and then 44.
bool AnyBitSet(const uint8_t* row, PixelRange bits) {
  constexpr int32_t kBitsAtOnce = kWordBits - 8;
  for (; bits.size() > kBitsAtOnce; bits.begin += kBitsAtOnce) {
    if (WordAtBit(row, static_cast<uint32_t>(bits.begin)) >> (kWordBits - kBitsAtOnce) != 0) return true;
  }
  return WordAtBit(row, static_cast<uint32_t>(bits.begin)) >> (kWordBits - bits.size()) != 0;
}

// When the axis enlarges by 1, 2, 4 or 8.
std::optional<int32_t> DoublingsOf(const RasterAxis& axis) {
  for (int32_t doublings = 0; doublings <= 3; ++doublings) {
    if (int64_t{axis.numerator} << doublings == axis.denominator) return doublings;
  }
  return std::nullopt;
}

// Shifts rather than a table, so that compilers do many bytes at once.
void DoubleBits(const uint8_t* from, size_t size, uint8_t* to) {
  for (size_t i = 0; i < size; ++i) {
    // 0xA5 becomes 0x050A, then 0x1122, 0x1144 and 0x33CC, which lies in memory as 0xCC, 0x33. The
    // high nibble goes to the low byte because its pixels come first.
    auto bits = static_cast<uint16_t>((from[i] >> 4 | from[i] << 8) & 0x0F0F);
    bits = (bits | bits << 2) & 0x3333;
    bits = (bits | bits << 1) & 0x5555;
    bits |= bits << 1;
    std::memcpy(to + 2 * i, &bits, sizeof bits);
  }
}

}  // namespace

void RowScaler::Prepare(const RasterAxis& axis, PixelRange window) {
  if (axis == axis_ && window == window_) return;
  axis_ = axis;
  window_ = window;
  // On a reversed axis the window's first device pixel has the furthest source, hence the minimum
  // and maximum over both ends.
  const PixelRange first = axis.Source(window.begin);
  const PixelRange last = axis.Source(window.end - 1);
  first_byte_ = static_cast<size_t>(std::min(first.begin, last.begin) / 8);
  source_bytes_ = BytesOfBits(static_cast<size_t>(std::max(first.end, last.end))) - first_byte_;
  // BitsOf reads axis_, first_byte_ and source_bytes_, so they must be set by now.
  first_bit_ = BitsOf(window.begin).begin;
  doublings_ = DoublingsOf(axis);
  // Both buffers must hold the fully doubled row, since Double swaps them. The extra word lets
  // WordAtBit load beyond the last byte.
  for (ByteVector* row : {&source_, &spare_}) Grow(*row, (source_bytes_ << doublings_.value_or(0)) + kWordBytes);

  enlarge_steps_.clear();
  shrink_bits_.clear();
  if (axis.shrinks()) {
    for (int32_t x = window.begin; x < window.end; ++x) shrink_bits_.push_back(BitsOf(x));
  } else if (!doublings_) {
    PlanEnlarging();
  }
}

void RowScaler::PlanEnlarging() {
  for (int32_t i = 0, previous = 0; i < window_.size(); ++i) {
    const int32_t bit = BitsOf(window_.begin + i).begin;
    if (i % 8 == 0) {
      enlarge_steps_.push_back({.first_bit = static_cast<uint32_t>(bit)});
    } else if (bit != previous) {
      // Enlarging 3 times from the start of a source pixel gives the bits 0 0 0 1 1 1 2 2, so
      // flags 2 and 5 are set. One flag is enough, as enlarging cannot skip a source pixel.
      enlarge_steps_.back().advances |= 1u << (i % 8 - 1);
    }
    previous = bit;
  }
}

void RowScaler::FetchRasterRows(const RasterImage& image, size_t first_run, size_t last_run, uint8_t* out,
                                size_t plane_stride) {
  const std::span planes(image.run(first_run).planes, static_cast<size_t>(image.format().planes));
  const size_t size = BytesOfBits(static_cast<size_t>(window_.size()));
  const bool single = first_run == last_run;
  for (size_t p = 0; p < planes.size(); ++p, out += plane_stride) {
    // The shortcuts need a single run, as several have to be ORed.
    if (single && planes[p].size == 0) {
      std::memset(out, planes[p].fill, size);
    } else if (single && p > 0 && planes[p].bytes == planes[p - 1].bytes) {
      std::memcpy(out, out - plane_stride, size);
    } else if (single && KeepsBytes()) {
      planes[p].Read(first_byte_, {out, size});
    } else {
      ReadMerged(image, first_run, last_run, p);
      ScaleRowBits({out, size});
    }
  }
}

// Where the source pixels of a device pixel lie in `source_`.
PixelRange RowScaler::BitsOf(int32_t device) const {
  const PixelRange source = axis_.Source(device);
  const auto first = static_cast<int32_t>(first_byte_ * 8);
  const auto end = static_cast<int32_t>((first_byte_ + source_bytes_) * 8);
  // ReadMerged mirrors the whole stretch, so positions count from its end: of 16 fetched bits,
  // source bit 3 is found at 12.
  return axis_.reversed ? PixelRange{end - source.end, end - source.begin}
                        : PixelRange{source.begin - first, source.end - first};
}

void RowScaler::ReadPlane(const RasterImage& image, size_t first_run, size_t last_run, size_t plane,
                          std::span<uint8_t> out) {
  image.run(first_run).planes[plane].Read(first_byte_, out);
  for (size_t run = first_run + 1; run <= last_run; ++run) {
    image.run(run).planes[plane].Read(first_byte_, std::span(spare_).first(source_bytes_));
    OrRow(spare_.data(), out.data(), out.size());
  }
}

void RowScaler::ReadMerged(const RasterImage& image, size_t first_run, size_t last_run, size_t plane) {
  const std::span<uint8_t> source = std::span(source_).first(source_bytes_);
  ReadPlane(image, first_run, last_run, plane, source);
  if (axis_.reversed) MirrorBits(source);
}

void RowScaler::FetchRasterPixels(const RasterImage& image, size_t first_run, size_t last_run, uint8_t flip,
                                  uint8_t* pixels, std::span<uint8_t> marks) {
  constexpr auto kPixelBytes = static_cast<size_t>(kPrimaries);
  constexpr size_t kPlanes = 8 * kPixelBytes;
  const size_t width = source_bytes_ * 8;
  Grow(planes_, kPlanes * source_bytes_);
  Grow(whole_pixels_, width * kPixelBytes + kWordBytes);
  std::array<const uint8_t*, kPlanes> ordered;
  for (size_t p = 0; p < kPlanes; ++p) {
    const std::span<uint8_t> plane = std::span(planes_).subspan(p * source_bytes_, source_bytes_);
    ReadPlane(image, first_run, last_run, p, plane);
    // Turns the byte order round but keeps the bits within a byte: plane 0 goes to slot 16, plane
    // 8 to 8 and plane 16 to 0.
    ordered[8 * (kPixelBytes - 1 - p / 8) + p % 8] = plane.data();
  }
  PlanesToPixels(ordered, width, whole_pixels_.data());
  ForEachLane(width * kPixelBytes, [bytes = whole_pixels_.data(), flips = InEveryByte(flip)](auto lane) {
    lane.Store(bytes, lane.Load(bytes) ^ flips);
  });
  std::ranges::fill(std::span(source_).first(source_bytes_), uint8_t{0});
  for (size_t p = 0; p < kPlanes; ++p) {
    ForEachLane(source_bytes_, [&](auto lane) {
      // Marks a pixel when any of its flipped bits is set. A plane byte holds one bit of eight
      // pixels, so this agrees with the flipped pixel bytes only for a flip of 0 or 0xFF.
      lane.Store(source_.data(), lane.Load(source_.data()) | (lane.Load(ordered[p]) ^ InEveryByte(flip)));
    });
  }
  Double(marks);

  ExpandPixels(pixels);
}

// Pixel i of the window is source pixel (start + i) >> doublings. Pixels are written as words, of which the next
// overwrites what lies beyond the last.
void RowScaler::ExpandPixels(uint8_t* pixels) const {
  constexpr auto kPixelBytes = static_cast<size_t>(kPrimaries);
  const int32_t doublings = *doublings_;
  const size_t factor = size_t{1} << doublings;
  // With factor 4, first_bit_ 1 and a window that begins at device pixel 6, start is 1 * 4 + 6 % 4
  // = 6, the third copy of source pixel 1.
  const size_t start = static_cast<size_t>(first_bit_) * factor + static_cast<size_t>(window_.begin) % factor;
  const auto count = static_cast<size_t>(window_.size());
  const uint8_t* from = whole_pixels_.data() + (start >> doublings) * kPixelBytes;
  if (factor == 1) {
    std::memcpy(pixels, from, count * kPixelBytes);
    return;
  }
  size_t i = 0;
  const auto write_singly = [&](size_t end) {
    while (i < end) {
      const uint64_t pixel = LoadWord(from);
      // Stops where the next source pixel starts: from start 6 with factor 4, the first is written
      // twice and the next four times. Only the last call may end inside a source pixel, as `from`
      // moves on regardless.
      const size_t last = std::min(end, i + factor - (start + i) % factor);
      for (; i < last; ++i) StoreWord(pixels + i * kPixelBytes, pixel);
      from += kPixelBytes;
    }
  };
  // The masks below take the first pixel from the low bytes, which needs a little-endian word.
  if (factor == 2 && std::endian::native == std::endian::little) {
    // Two source pixels make four: 12 bytes from 6.
    write_singly(std::min(count, start % 2));
    for (; i + 4 <= count; i += 4, from += 2 * kPixelBytes) {
      const uint64_t pair = LoadWord(from);
      const uint64_t first = pair & 0xFFFFFF;
      const uint64_t second = pair >> 24 & 0xFFFFFF;
      // Only two bytes of the second pixel's first copy fit in the word; `rest` holds its third
      // byte and the whole second copy.
      StoreWord(pixels + i * kPixelBytes, first | first << 24 | second << 48);
      const auto rest = static_cast<uint32_t>(second >> 16 | second << 8);
      std::memcpy(pixels + i * kPixelBytes + kWordBytes, &rest, sizeof rest);
    }
  }
  write_singly(count);
}

void RowScaler::ScaleRowBits(std::span<uint8_t> out) {
  if (doublings_) {
    Double(out);
  } else if (axis_.shrinks()) {
    Shrink(out);
  } else {
    Enlarge(out);
  }
}

void RowScaler::Double(std::span<uint8_t> out) {
  for (int32_t done = 0; done < *doublings_; ++done) {
    DoubleBits(source_.data(), source_bytes_ << done, spare_.data());
    source_.swap(spare_);
  }
  const int32_t factor = 1 << *doublings_;
  // Without doublings the loop does nothing, and this only shifts the row to the window's start.
  CopyBits(source_, first_bit_ * factor + window_.begin % factor, 0, out);
}

void RowScaler::Enlarge(std::span<uint8_t> out) const {
  static const EnlargeTable table = MakeEnlargeTable();
  const uint8_t* const source = source_.data();
  // Each step gives one byte. In a last byte that is not full the missing flags stay 0, so its
  // spare bits repeat the last pixel.
  std::ranges::transform(enlarge_steps_, out.begin(), [source](EnlargeStep step) {
    return table[step.advances][WordAtBit(source, step.first_bit) >> (kWordBits - 8)];
  });
}

void RowScaler::Shrink(std::span<uint8_t> out) const {
  const uint8_t* const source = source_.data();
  for (size_t i = 0; i < out.size(); ++i) {
    const auto pixels = std::span(shrink_bits_).subspan(i * 8, std::min<size_t>(8, shrink_bits_.size() - i * 8));
    uint32_t byte = 0;
    // One test over all eight pixels spares the single ones where the source is blank.
    if (AnyBitSet(source, {pixels.front().begin, pixels.back().end})) {
      for (const PixelRange bits : pixels) byte = byte << 1 | AnyBitSet(source, bits);
    }
    // Five pixels in the last byte move up by 3, so that the first is in the top bit.
    out[i] = static_cast<uint8_t>(byte << (8 - pixels.size()));
  }
}

}  // namespace kvx
