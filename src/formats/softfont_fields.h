// Moves the fields of a soft-font record from and to its bytes, in the order in which they are named.
#pragma once

#include <array>
#include <string>

#include "kvx/values.h"
#include "runtime/byte_reader.h"
#include "runtime/byte_writer.h"
#include "runtime/text.h"

namespace kvx {

inline Byte HighByte(Word word) { return static_cast<uint8_t>(word >> 8); }
inline Byte LowByte(Word word) { return static_cast<uint8_t>(word); }

// A field that is not there whole is 0, and so is every later one.
class FieldReader : public ByteReader {
 public:
  using ByteReader::ByteReader;

  template <typename... Values>
  void operator()(Values&... values) {
    (ReadIfFits(values), ...);
  }

  void Text(std::string& text, size_t length) {
    const Bytes stored = TakeUpTo(length);
    Skip(length - stored.size());
    text = UpToNul(AsText(stored));
  }

 private:
  void ReadIfFits(Byte& value) { value = U8(); }
  void ReadIfFits(SignedByte& value) { value = static_cast<char>(U8()); }
  void ReadIfFits(Word& value) { value = U16BE(); }
  void ReadIfFits(DWord& value) { value = U32BE(); }
  template <size_t kSize>
  void ReadIfFits(std::array<uint8_t, kSize>& bytes) {
    for (uint8_t& byte : bytes) byte = U8();
  }
};

class FieldWriter {
 public:
  explicit FieldWriter(ByteWriter& out) : out_(out) {}

  // The value classes lie in memory as they are stored.
  template <typename... Values>
  void operator()(const Values&... values) {
    (out_.Append({reinterpret_cast<const uint8_t*>(&values), sizeof values}), ...);
  }

  void Text(std::string text, size_t length) {
    text.resize(length);
    out_.Append(AsBytes(text));
  }

 private:
  ByteWriter& out_;
};

}  // namespace kvx
