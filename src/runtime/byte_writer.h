// Builds a binary file in memory; the counterpart of ByteReader.
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

#include "runtime/bytes.h"

namespace kvx {

class ByteWriter {
 public:
  size_t size() const { return bytes_.size(); }
  Bytes bytes() const { return bytes_; }
  ByteVector Release() { return std::exchange(bytes_, {}); }

  void Append(Bytes data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void Fill(size_t count, uint8_t value = 0) { bytes_.resize(size() + count, value); }

  void U8(uint8_t value) { bytes_.push_back(value); }
  void U16BE(uint16_t value) {
    U8(static_cast<uint8_t>(value >> 8));
    U8(static_cast<uint8_t>(value));
  }
  void U32BE(uint32_t value) {
    U16BE(static_cast<uint16_t>(value >> 16));
    U16BE(static_cast<uint16_t>(value));
  }
  void U16LE(uint16_t value) { Write(value); }
  void U32LE(uint32_t value) { Write(value); }

  // Appends a little-endian record.
  template <typename Record>
  void Write(const Record& record) {
    Fill(sizeof record);
    WriteAt(size() - sizeof record, record);
  }

  // Replaces bytes already written, such as an offset that was not known at the time.
  template <typename Record>
  void WriteAt(size_t offset, const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    std::memcpy(bytes_.data() + offset, &record, sizeof record);
  }

 private:
  ByteVector bytes_;
};

}  // namespace kvx
