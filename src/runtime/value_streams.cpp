#include "runtime/value_streams.h"

#include <istream>
#include <ostream>

namespace kvx {
namespace {

enum class ValueMode { kBinary, kSwapped, kDecimalAndHex, kHexAndDecimal, kDecimal, kHex };

struct OutputModes {
  bool bool_as_text = false;
  ValueMode value = ValueMode::kBinary;
} modes;

template <typename Native, typename Value>
std::istream& ReadValue(std::istream& in, Value& value) {
  unsigned long number = 0;
  for (size_t i = 0; i < sizeof value; ++i) number = number << 8 | static_cast<unsigned char>(in.get());
  if (in) value = Value(static_cast<Native>(number));
  return in;
}

template <typename Number>
std::ostream& WriteValue(std::ostream& out, Number number, size_t size) {
  const auto byte = [number](size_t index) { return static_cast<char>(number >> 8 * index); };
  const std::ios::fmtflags flags = out.flags();
  switch (modes.value) {
    case ValueMode::kBinary:
      for (size_t i = size; i > 0; --i) out.put(byte(i - 1));
      break;
    case ValueMode::kSwapped:
      for (size_t i = 0; i < size; ++i) out.put(byte(i));
      break;
    case ValueMode::kDecimalAndHex: out << std::dec << number << " (" << std::hex << number << ')'; break;
    case ValueMode::kHexAndDecimal: out << std::hex << number << " (" << std::dec << number << ')'; break;
    case ValueMode::kDecimal: out << std::dec << number; break;
    case ValueMode::kHex: out << std::hex << number; break;
  }
  out.flags(flags);
  return out;
}

template <typename Mode>
std::ostream& SetMode(std::ostream& out, Mode& mode, Mode value) {
  mode = value;
  return out;
}

}  // namespace

std::istream& operator>>(std::istream& in, Bool& value) { return ReadValue<unsigned char>(in, value); }
std::istream& operator>>(std::istream& in, Byte& value) { return ReadValue<unsigned char>(in, value); }
std::istream& operator>>(std::istream& in, SignedByte& value) { return ReadValue<char>(in, value); }
std::istream& operator>>(std::istream& in, Word& value) { return ReadValue<unsigned short>(in, value); }
std::istream& operator>>(std::istream& in, DWord& value) { return ReadValue<unsigned long>(in, value); }

std::ostream& operator<<(std::ostream& out, const Bool& value) {
  const unsigned char byte = value;
  return modes.bool_as_text ? out << (byte != 0 ? " True " : " False ") : out.put(static_cast<char>(byte));
}

std::ostream& operator<<(std::ostream& out, const Byte& value) { return WriteValue<unsigned>(out, value, 1); }
std::ostream& operator<<(std::ostream& out, const SignedByte& value) { return WriteValue<short>(out, value, 1); }
std::ostream& operator<<(std::ostream& out, const Word& value) { return WriteValue<unsigned>(out, value, 2); }
std::ostream& operator<<(std::ostream& out, const DWord& value) { return WriteValue<unsigned long>(out, value, 4); }

std::ostream& binaryBool(std::ostream& out) { return SetMode(out, modes.bool_as_text, false); }
std::ostream& textBool(std::ostream& out) { return SetMode(out, modes.bool_as_text, true); }

std::ostream& binaryValues(std::ostream& out) { return SetMode(out, modes.value, ValueMode::kBinary); }
std::ostream& swappedValues(std::ostream& out) { return SetMode(out, modes.value, ValueMode::kSwapped); }
std::ostream& decimalAndHex(std::ostream& out) { return SetMode(out, modes.value, ValueMode::kDecimalAndHex); }
std::ostream& hexAndDecimal(std::ostream& out) { return SetMode(out, modes.value, ValueMode::kHexAndDecimal); }
std::ostream& decimalValues(std::ostream& out) { return SetMode(out, modes.value, ValueMode::kDecimal); }
std::ostream& hexValues(std::ostream& out) { return SetMode(out, modes.value, ValueMode::kHex); }

}  // namespace kvx
