// The compression methods of raster rows.
#pragma once

#include <cstdint>

#include "runtime/bytes.h"

namespace kvx {

enum class Compression : int32_t {
  kRaw = 0,
  kRunLength = 1,
  kPackBits = 2,
  kDeltaRow = 3,
  kAdaptive = 5,
  kPackBits16 = 1006,
  kPackBits32 = 1007,
  kAdaptiveWithUnits = 1008,
};

// Whether a transfer in this method is a single row.
constexpr bool IsRowMethod(Compression method) {
  return (method >= Compression::kRaw && method <= Compression::kDeltaRow) || method == Compression::kPackBits16 ||
         method == Compression::kPackBits32;
}

// The latest row of one plane, which is the seed of the next. It knows how far it was written, so that a short row
// costs little however wide the image. Data beyond its end is dropped.
class SeedRow {
 public:
  // All zero.
  void Reset(size_t size);
  void Clear();

  void Decode(Compression method, Bytes data);

  Bytes bytes() const { return std::span(bytes_).first(size_); }
  // All after these are zero.
  Bytes written() const { return std::span(bytes_).first(written_); }

 private:
  void DecodeRawRow(Bytes data);
  void DecodeRunLengthRow(Bytes data);
  void DecodeUnitPackBitsRow(Bytes data, size_t unit_bytes);
  void DecodeDeltaRow(Bytes data);

  size_t room() const { return size_ - written_; }
  void Append(Bytes data);
  void AppendRepeated(Bytes unit, size_t count);

  ByteVector bytes_;  // only grows
  size_t size_ = 0;
  size_t written_ = 0;
};

}  // namespace kvx
