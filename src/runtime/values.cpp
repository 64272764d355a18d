#include "kvx/values.h"

#include <utility>

Bool::Bool() noexcept : value_(0) {}
Bool::Bool(unsigned char value) noexcept : value_(value) {}
Bool& Bool::operator=(const Bool&) = default;
Bool& Bool::operator=(Bool&&) = default;
const Bool& Bool::operator=(unsigned char value) { return *this = Bool(value); }
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
#endif
Bool::operator const unsigned char() const { return value_; }

Byte::Byte() noexcept : value_(0) {}
Byte::Byte(unsigned char value) noexcept : value_(value) {}
Byte& Byte::operator=(const Byte&) = default;
Byte& Byte::operator=(Byte&&) = default;
Byte::operator unsigned char() const { return value_; }

SignedByte::SignedByte() noexcept : value_(0) {}
SignedByte::SignedByte(char value) noexcept : value_(static_cast<signed char>(value)) {}
SignedByte& SignedByte::operator=(const SignedByte&) = default;
SignedByte& SignedByte::operator=(SignedByte&&) = default;
SignedByte::operator signed char() const { return value_; }

Word::Word() noexcept = default;
Word::Word(unsigned short value) noexcept
    : high_(static_cast<unsigned char>(value >> 8)), low_(static_cast<unsigned char>(value)) {}
Word& Word::operator=(const Word&) = default;
Word::operator unsigned short() const { return static_cast<unsigned short>(high_ << 8 | low_); }
Word& Word::operator+=(const Word& other) { return *this = static_cast<unsigned short>(*this + other); }
void Word::swap() { std::swap(high_, low_); }

void Word::setval(const Byte& high, const Byte& low) {
  high_ = high;
  low_ = low;
}

DWord::DWord() noexcept = default;
DWord::DWord(unsigned long value) noexcept
    : high_(static_cast<unsigned short>(value >> 16)), low_(static_cast<unsigned short>(value)) {}
DWord& DWord::operator=(const DWord&) = default;
DWord& DWord::operator=(DWord&&) = default;
DWord::operator unsigned long() const { return static_cast<unsigned long>(high_) << 16 | low_; }
void DWord::swap() { std::swap(high_, low_); }

void DWord::setval(Word& high, Word& low) {
  high_ = high;
  low_ = low;
}
