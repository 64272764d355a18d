// The one reader of untrusted binary data: it cannot read past its span.
#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "runtime/bytes.h"

namespace kvx {

static_assert(std::endian::native == std::endian::little, "little-endian records are copied as they lie");

// A read or seek past the end gives zeros or nothing, leaves the reader at the end and makes ok() false for good, so
// a record can be read whole and checked once.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(Bytes data, uint64_t offset = 0) : data_(data) { Seek(offset); }

  bool ok() const { return ok_; }
  bool AtEnd() const { return position_ == data_.size(); }
  size_t position() const { return position_; }
  size_t remaining() const { return data_.size() - position_; }

  void Seek(uint64_t offset) {
    ok_ = ok_ && offset <= data_.size();
    position_ = ok_ ? static_cast<size_t>(offset) : data_.size();
  }
  void Skip(uint64_t count) { Take(count); }

  // Exactly `count` bytes, or none.
  Bytes Take(uint64_t count) {
    if (count <= remaining()) return TakeUpTo(count);
    ok_ = false;
    position_ = data_.size();
    return {};
  }

  // As many of `count` bytes as there are; never a failure.
  Bytes TakeUpTo(uint64_t count) {
    const Bytes taken = data_.subspan(position_, static_cast<size_t>(std::min<uint64_t>(count, remaining())));
    position_ += taken.size();
    return taken;
  }
  Bytes TakeRest() { return TakeUpTo(remaining()); }

  uint8_t U8() { return BigEndian<uint8_t>(); }
  int8_t I8() { return static_cast<int8_t>(U8()); }
  uint16_t U16BE() { return BigEndian<uint16_t>(); }
  int16_t I16BE() { return static_cast<int16_t>(U16BE()); }
  uint32_t U32BE() { return BigEndian<uint32_t>(); }
  int32_t I32BE() { return static_cast<int32_t>(U32BE()); }
  uint16_t U16LE() { return Read<uint16_t>(); }
  int16_t I16LE() { return Read<int16_t>(); }
  uint32_t U32LE() { return Read<uint32_t>(); }
  int32_t I32LE() { return Read<int32_t>(); }

  // A little-endian record stored in `length` bytes: fields beyond them stay zero, bytes beyond it are not read.
  template <typename Record>
  Record Read(size_t length = sizeof(Record)) {
    static_assert(std::is_trivially_copyable_v<Record>);
    Record record{};
    const Bytes stored = Take(std::min(length, sizeof(Record)));
    if (!stored.empty()) std::memcpy(static_cast<void*>(&record), stored.data(), stored.size());
    return record;
  }

 private:
  template <typename Unsigned>
  Unsigned BigEndian() {
    Unsigned value = 0;
    for (const uint8_t byte : Take(sizeof(Unsigned))) value = static_cast<Unsigned>(value << 8 | byte);
    return value;
  }

  Bytes data_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace kvx
