// The big-endian value classes on standard streams.
#pragma once

#include <iosfwd>

#include "kvx/values.h"

namespace kvx {

// These read the stored bytes. A value whose bytes are not all there stays as it was.
std::istream& operator>>(std::istream& in, Bool& value);
std::istream& operator>>(std::istream& in, Byte& value);
std::istream& operator>>(std::istream& in, SignedByte& value);
std::istream& operator>>(std::istream& in, Word& value);
std::istream& operator>>(std::istream& in, DWord& value);

// These write in the mode that the manipulators below set, for all streams at once; at first it is binary.
std::ostream& operator<<(std::ostream& out, const Bool& value);
std::ostream& operator<<(std::ostream& out, const Byte& value);
std::ostream& operator<<(std::ostream& out, const SignedByte& value);
std::ostream& operator<<(std::ostream& out, const Word& value);
std::ostream& operator<<(std::ostream& out, const DWord& value);

std::ostream& binaryBool(std::ostream& out);
std::ostream& textBool(std::ostream& out);  // " True " or " False "

std::ostream& binaryValues(std::ostream& out);   // high byte first
std::ostream& swappedValues(std::ostream& out);  // low byte first
std::ostream& decimalAndHex(std::ostream& out);  // 255 (ff)
std::ostream& hexAndDecimal(std::ostream& out);  // ff (255)
std::ostream& decimalValues(std::ostream& out);
std::ostream& hexValues(std::ostream& out);

}  // namespace kvx
