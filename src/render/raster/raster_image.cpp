#include "render/raster/raster_image.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "job/allowance.h"
#include "render/blit/bit_rows.h"
#include "runtime/limits.h"

namespace kvx {

static_assert(BytesOfBits(limits::kRasterSide) <= std::numeric_limits<decltype(PlaneRow::size)>::max());

PlaneRow PlaneRow::Trimmed(Bytes bytes, uint8_t fill) {
  const Bytes inner = TrimBytes(bytes, fill);
  if (inner.empty()) return {.fill = fill};
  return {inner.data(), static_cast<uint16_t>(inner.data() - bytes.data()), static_cast<uint16_t>(inner.size()), fill};
}

void PlaneRow::Read(size_t first, std::span<uint8_t> out) const {
  const size_t begin = std::clamp<size_t>(offset, first, first + out.size());
  const size_t end = std::clamp<size_t>(offset + size, begin, first + out.size());
  std::ranges::fill(out.first(begin - first), fill);
  if (begin < end) std::memcpy(&out[begin - first], bytes + (begin - offset), end - begin);
  std::ranges::fill(out.subspan(end - first), fill);
}

bool operator==(const PlaneRow& a, const PlaneRow& b) {
  return a.offset == b.offset && a.size == b.size && a.fill == b.fill &&
         (a.bytes == b.bytes || std::memcmp(a.bytes, b.bytes, a.size) == 0);
}

bool RasterImage::AddRows(std::span<const PlaneRow> planes, int32_t count) {
  if (!run_ends_.empty() && std::ranges::equal(planes, std::span(plane_rows_).last(planes.size()))) {
    RepeatLastRow(count);
    return true;
  }

  // Twice the index, which grows by doubling.
  size_t cost = 2 * (planes.size_bytes() + sizeof(int32_t));
  PlaneRow last_kept;
  for (PlaneRow plane : planes) {
    if (plane.size > 0) {
      if (plane != last_kept) {
        last_kept = plane;
        last_kept.bytes = arena_.Keep({plane.bytes, plane.size});
        cost += plane.size;
      }
      plane = last_kept;
    }
    plane_rows_.push_back(plane);
  }
  run_ends_.push_back(height() + count);
  return ChargePageMemory(cost);
}

size_t RasterImage::RunIndexOfRow(int32_t row) const {
  return static_cast<size_t>(std::ranges::upper_bound(run_ends_, row) - run_ends_.begin());
}

RasterImage::Run RasterImage::run(size_t index) const {
  const auto planes = static_cast<size_t>(format_.planes);
  return {std::span(plane_rows_).subspan(index * planes, planes), index > 0 ? run_ends_[index - 1] : 0,
          run_ends_[index]};
}

Size GetRasterImageSize(const RasterImage& image) {
  const RasterImage::Format& format = image.format();
  return format.scaling ? format.scaling->destination : Size{format.width, image.height()};
}

}  // namespace kvx
