/*
 * Keeps an image as runs of equal rows, each run with one trimmed row for every plane. AddRows
 * either lengthens the last run or copies new plane rows into the arena, so the runs follow each
 * other without gaps and RunIndexOfRow can search them by their ends. The runs only point into the
 * arena, so its contents must last as long as the image is read.
 */
#include "render/raster/raster_image.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "job/allowance.h"
#include "render/blit/bit_rows.h"
#include "runtime/limits.h"

namespace kvx {

// Trimmed narrows offsets and sizes to 16 bits, so the longest row must fit them.
static_assert(BytesOfBits(limits::kRasterSide) <= std::numeric_limits<decltype(PlaneRow::size)>::max());

// Copies nothing: the result points into `bytes`. With a fill of 0, the bytes 00 00 3C 00 become
// one byte at offset 2.
PlaneRow PlaneRow::Trimmed(Bytes bytes, uint8_t fill) {
  const Bytes inner = TrimBytes(bytes, fill);
  if (inner.empty()) return {.fill = fill};
  return {inner.data(), static_cast<uint16_t>(inner.data() - bytes.data()), static_cast<uint16_t>(inner.size()), fill};
}

void PlaneRow::Read(size_t first, std::span<uint8_t> out) const {
  // Both ends are clamped to the part asked for, so the three steps below fill it exactly,
  // whatever the overlap. For 3 bytes at offset 2, reading 4 bytes from 4 on copies one and fills
  // three; with no overlap, nothing is copied.
  const size_t begin = std::clamp<size_t>(offset, first, first + out.size());
  const size_t end = std::clamp<size_t>(offset + size, begin, first + out.size());
  std::ranges::fill(out.first(begin - first), fill);
  if (begin < end) std::memcpy(&out[begin - first], bytes + (begin - offset), end - begin);
  std::ranges::fill(out.subspan(end - first), fill);
}

bool operator==(const PlaneRow& a, const PlaneRow& b) {
  // Equal pointers settle it at once, which also keeps the null pointers of two even rows from
  // memcmp.
  return a.offset == b.offset && a.size == b.size && a.fill == b.fill &&
         (a.bytes == b.bytes || std::memcmp(a.bytes, b.bytes, a.size) == 0);
}

bool RasterImage::AddRows(std::span<const PlaneRow> planes, int32_t count) {
  // Every call must pass as many planes as the first, since the last run is compared over that
  // number.
  if (!runs_.empty() && std::equal(planes.begin(), planes.end(), runs_.back().planes)) {
    RepeatLastRow(count);
    return true;
  }

  size_t cost = planes.size_bytes() + 2 * sizeof(Run);
  const std::span kept(arena_.Keep(planes), planes.size());
  PlaneRow last_copied;
  for (PlaneRow& plane : kept) {
    if (plane.size == 0) continue;
    // A plane equal to the last one copied shares its bytes and costs only its PlaneRow.
    if (plane != last_copied) {
      last_copied = plane;
      last_copied.bytes = arena_.Keep(Bytes(plane.bytes, plane.size));
      cost += plane.size;
    }
    plane.bytes = last_copied.bytes;
  }
  runs_.push_back({kept.data(), height(), height() + count});
  // The run is in place before the charge, so the height includes it even when this gives false.
  return ChargePageMemory(cost);
}

namespace {

// The columns of a plane row of `width` pixels up to its last set bit.
size_t ColumnsToLastSetBit(const PlaneRow& row, size_t width) {
  const size_t row_bytes = BytesOfBits(width);
  // With a fill of 0 nothing is set past the kept bytes, so the search can start at their end.
  for (size_t byte = std::min<size_t>(row_bytes, row.fill != 0 ? row_bytes : row.offset + row.size); byte-- > 0;) {
    uint8_t bits = 0;
    row.Read(byte, std::span(&bits, 1));
    if (byte + 1 == row_bytes) bits &= MaskThrough(static_cast<int32_t>(width - 1));
    // In a row of 12 pixels, 0x40 in byte 1 gives 8 + 8 - 6 = 10 columns.
    if (bits != 0) return byte * 8 + 8 - static_cast<size_t>(std::countr_zero(bits));
  }
  return 0;
}

}  // namespace

void RasterImage::TrimToSetBits() {
  if (format_.planes != 1) return;
  const auto width = static_cast<size_t>(format_.width);
  size_t columns = 0;
  size_t runs = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const size_t used = ColumnsToLastSetBit(runs_[i].planes[0], width);
    if (used == 0) continue;
    columns = std::max(columns, used);
    runs = i + 1;
  }
  // Blank runs between marked ones stay. An image with no set bit ends up with no runs and a width
  // of 0.
  runs_.resize(runs);
  format_.width = static_cast<int32_t>(columns);
}

size_t RasterImage::RunIndexOfRow(int32_t row, size_t hint) const {
  // A hint of 0 makes hint - 1 wrap round to a huge index, which the size test rejects.
  for (const size_t index : {hint + 1, hint, hint - 1}) {
    if (index < runs_.size() && row >= runs_[index].first_row && row < runs_[index].end_row) return index;
  }
  // The first run that ends after the row holds it: with ends 3, 10 and 12, row 10 is in run 2.
  return static_cast<size_t>(std::ranges::upper_bound(runs_, row, {}, &Run::end_row) - runs_.begin());
}

Size GetRasterImageSize(const RasterImage& image) {
  const RasterImage::Format& format = image.format();
  return format.scaling ? format.scaling->destination : Size{format.width, image.height()};
}

}  // namespace kvx
