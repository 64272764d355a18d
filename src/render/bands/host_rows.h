// The rows of a band in the host's pixel format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/bands/band.h"
#include "runtime/bytes.h"

namespace kvx {

struct HostRowFormat {
  int32_t planes = 1;
  uint32_t bits_per_pixel = 1;
  size_t width = 0;
  size_t row_bytes = 0;
  uint32_t background = 0;      // an output index
  uint8_t background_byte = 0;  // pads the rows
  // Hosts fill blank rows with that byte. At 24 bits it may not give the paper's colour, and then no row is blank.
  bool has_blank_rows = true;

  size_t data_bytes() const { return (width * bits_per_pixel + 7) / 8; }
};

// Of the page whose palette was built last.
HostRowFormat PageRowFormat(size_t width, size_t alignment);

bool IsFilledWith(Bytes bytes, uint8_t value);

bool IsBlankRow(const Band& band, size_t row, const HostRowFormat& format);
// Whether the row and the one above it are drawn and equal, as most rows of an enlarged image do.
bool RepeatsRowAbove(const Band& band, size_t row, const HostRowFormat& format);

// Whether a pixel's output index, in its bytes, is the host's value for it: rows of such pixels are copied as they are.
bool IndexIsHostValue(const HostRowFormat& format);
// Whether the band's rows are the host's rows already, but for their padding.
bool HoldsHostRows(const Band& band, const HostRowFormat& format);
// Pads the row in the band, which then is the host's.
uint8_t* HostRowInBand(const Band& band, size_t row, const HostRowFormat& format);

// Writes a whole row of the format. One plane is the host's row already: `out` is that row, and is only padded.
void PackRow(const Band& band, size_t row, const HostRowFormat& format, uint8_t* out);

}  // namespace kvx
