#include "render/bands/delivery.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "page/records.h"
#include "render/bands/band_buffer.h"
#include "render/bands/colour_list.h"
#include "render/bands/host_rows.h"
#include "render/colour/page_palette.h"

namespace kvx {
namespace {

constexpr uint32_t kFirstVersionWithBands = 2;
constexpr uint32_t kVersionWithCapabilities = 3;

struct Host {
  HostCallbacks callbacks = {};
  uint32_t version = 0;
  HostContext context = nullptr;
  int32_t row_alignment = 1;
};

struct Delivery {
  bool cancelled = false;
  bool any_copy_ended = false;
  HostRowFormat format;
  HostPageInfo page = {};
  std::array<std::array<uint8_t, 4>, 256> palette = {};
};

Host host;
Delivery delivery;

// False once the host has cancelled, by this call or an earlier one.
template <typename... Parameters>
bool CallHost(uint32_t (*callback)(HostContext, Parameters...), std::type_identity_t<Parameters>... arguments) {
  if (!delivery.cancelled && callback && callback(host.context, arguments...) == KVX_CANCEL) delivery.cancelled = true;
  return !delivery.cancelled;
}

bool HostWants(uint32_t capability) {
  return host.version == kVersionWithCapabilities && host.callbacks.QueryCapabilities &&
         (host.callbacks.QueryCapabilities(host.version) & capability) != 0;
}

const uint8_t* BuildHostPalette(uint32_t bits_per_pixel) {
  if (bits_per_pixel == 24) return nullptr;
  for (uint32_t index = 0; index < 1u << bits_per_pixel; ++index) {
    const ColourKey colour = OutputIndexToPaletteRgb(index);
    delivery.palette[index] = {Blue(colour), Green(colour), Red(colour), 0};
  }
  return delivery.palette.front().data();
}

// One plane goes to the host as it lies in the band.
bool SendPlaneAsLines(const Band& band, const HostRowFormat& format) {
  for (size_t row = 0; row < band.rows(); ++row) {
    if (!band.drawn[row]) std::memset(band.Row(0, row), PlaneFill(format.background, 0), band.row_bytes);
  }
  return CallHost(host.callbacks.SendLines, static_cast<uint32_t>(band.rows()), band.bits);
}

bool SendPackedLines(const Band& band, const HostRowFormat& format) {
  uint8_t* const lines = HostRowsBuffer(band.rows() * format.row_bytes);
  for (size_t row = 0; row < band.rows(); ++row) {
    uint8_t* const out = lines + row * format.row_bytes;
    if (IsBlankRow(band, row, format)) {
      std::memset(out, format.background_byte, format.row_bytes);
    } else if (RepeatsRowAbove(band, row, format)) {
      std::memcpy(out, out - format.row_bytes, format.row_bytes);
    } else {
      PackRow(band, row, format, out);
    }
  }
  return CallHost(host.callbacks.SendLines, static_cast<uint32_t>(band.rows()), lines);
}

// Sends a band as runs of marked rows, each with the count of blank rows before it.
class RunSender {
 public:
  RunSender(const Band& band, const HostRowFormat& format, bool with_colours)
      : band_(band),
        format_(format),
        in_band_(format.planes == 1 || HoldsHostRows(band, format)),
        packed_(in_band_ ? nullptr : HostRowsBuffer(band.rows() * format.row_bytes)),
        colours_(format, with_colours) {}

  bool SendAll() {
    for (size_t row = 0; row < band_.rows(); ++row) {
      if (AppendIfMarked(row)) continue;
      colours_.AddBlankRow();
      if (run_rows_ > 0 && !Send()) return false;
      ++blank_rows_;
    }
    return Send();
  }

 private:
  bool AppendIfMarked(size_t row) {
    if (IsBlankRow(band_, row, format_)) return false;
    uint8_t* const out = packed_             ? packed_ + run_rows_ * format_.row_bytes
                         : band_.in_pixels() ? HostRowInBand(band_, row, format_)
                                             : band_.Row(0, row);
    if (packed_ && run_rows_ > 0 && RepeatsRowAbove(band_, row, format_)) {
      std::memcpy(out, out - format_.row_bytes, format_.row_bytes);
    } else {
      if (!band_.in_pixels() || packed_) PackRow(band_, row, format_, out);
      // Once indices have become colours, white is blank whichever index it came from.
      if (format_.bits_per_pixel == 24 && IsFilledWith({out, format_.row_bytes}, format_.background_byte)) return false;
      colours_.AddRow(out);
    }
    if (run_rows_++ == 0) run_ = out;
    return true;
  }

  bool Send() {
    const bool go_on =
        CallHost(host.callbacks.SendBand, static_cast<int32_t>(blank_rows_), static_cast<int32_t>(run_rows_), run_,
                 format_.bits_per_pixel, static_cast<uint32_t>(format_.row_bytes), colours_.count(), colours_.data());
    blank_rows_ = run_rows_ = 0;
    run_ = nullptr;
    colours_.Clear();
    return go_on;
  }

  const Band& band_;
  const HostRowFormat& format_;
  bool in_band_;     // whether the band holds the host's rows, as one plane does
  uint8_t* packed_;  // null when it does
  ColourList colours_;
  size_t blank_rows_ = 0;
  size_t run_rows_ = 0;
  const uint8_t* run_ = nullptr;
};

}  // namespace

void SetHostCallbacks(const HostCallbacks& callbacks, uint32_t interface_version) {
  host.callbacks = callbacks;
  host.version = interface_version;
}

void SetHostContext(HostContext context) { host.context = context; }

void SetRowAlignment(int32_t bytes) { host.row_alignment = std::max(bytes, 1); }

bool IsHostCancelled() { return delivery.cancelled; }

void SetHostCancelled(bool cancelled) { delivery.cancelled = cancelled; }

void BeginHostOutput() { delivery = {}; }

void EndHostOutput() {}

bool NoPageDelivered() { return !delivery.any_copy_ended; }

HostPageTerms BeginHostPage(Size pixels, int32_t copies) {
  const HostRowFormat& format = delivery.format =
      PageRowFormat(static_cast<size_t>(pixels.width), static_cast<size_t>(host.row_alignment));
  const Resolution dpi = DeviceResolution();
  const auto rows = static_cast<uint32_t>(pixels.height);
  HostPageInfo& page = delivery.page;
  page = {.copies = static_cast<uint32_t>(copies),
          .band_rows = rows,
          .width = static_cast<uint32_t>(pixels.width),
          .row_bytes = static_cast<uint32_t>(format.row_bytes),
          .rows = rows,
          .x_margin = static_cast<uint32_t>(dpi.x / 6),
          .y_margin = static_cast<uint32_t>(dpi.y / 6),
          .bits_per_pixel = format.bits_per_pixel,
          .background = format.background,
          .palette = BuildHostPalette(format.bits_per_pixel)};
  CallHost(host.callbacks.BeginPage, &page, page.row_bytes, page.bits_per_pixel);
  return {std::max(static_cast<int32_t>(page.copies), 1), host.row_alignment,
          page.band_rows == rows ? 0 : Saturate(page.band_rows)};
}

bool BeginHostCopy(int32_t rows, bool uses_colour) {
  return CallHost(host.callbacks.BeginCopy, static_cast<uint32_t>(rows), uses_colour ? 1 : 0, 0);
}

bool SendBandToHost(const Band& band) {
  if (delivery.cancelled) return false;
  const HostRowFormat& format = delivery.format;
  if (host.version < kFirstVersionWithBands || !host.callbacks.SendBand || HostWants(KVX_WANTS_LINES)) {
    return format.planes == 1 ? SendPlaneAsLines(band, format) : SendPackedLines(band, format);
  }
  return RunSender(band, format, !HostWants(KVX_WANTS_NO_COLOUR_LIST)).SendAll();
}

bool EndHostCopy() {
  delivery.any_copy_ended = true;
  return CallHost(host.callbacks.EndCopy);
}

}  // namespace kvx
