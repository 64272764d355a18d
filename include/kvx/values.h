// Numbers as PCL stores them, most significant byte first. A record made of these has the layout of its data stream.
#pragma once

#include "kvx/export.h"

// 0 is false, anything else true.
class KVX_EXPORT Bool {
 public:
  Bool() noexcept;
  Bool(unsigned char value) noexcept;
  Bool(const Bool&) = default;
  Bool& operator=(const Bool& other);
  Bool& operator=(Bool&& other);
  const Bool& operator=(unsigned char value);
  // The idle const is part of the exported name.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
#endif
  operator const unsigned char() const;
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

 private:
  unsigned char value_;
};

class KVX_EXPORT Byte {
 public:
  Byte() noexcept;
  Byte(unsigned char value) noexcept;
  Byte(const Byte&) = default;
  Byte& operator=(const Byte& other);
  Byte& operator=(Byte&& other);
  operator unsigned char() const;

 private:
  unsigned char value_;
};

class KVX_EXPORT SignedByte {
 public:
  SignedByte() noexcept;
  SignedByte(char value) noexcept;
  SignedByte(const SignedByte&) = default;
  SignedByte& operator=(const SignedByte& other);
  SignedByte& operator=(SignedByte&& other);
  operator signed char() const;

 private:
  signed char value_;
};

// 16 bits.
class KVX_EXPORT Word {
 public:
  Word() noexcept;
  Word(unsigned short value) noexcept;
  Word(const Word&) = default;
  Word& operator=(const Word& other);
  operator unsigned short() const;

  // Modulo 65,536.
  Word& operator+=(const Word& other);
  void setval(const Byte& high, const Byte& low);
  // Exchanges the two bytes.
  void swap();

 private:
  Byte high_;
  Byte low_;
};

// 32 bits, however wide a long is.
class KVX_EXPORT DWord {
 public:
  DWord() noexcept;
  DWord(unsigned long value) noexcept;
  DWord(const DWord&) = default;
  DWord& operator=(const DWord& other);
  DWord& operator=(DWord&& other);
  operator unsigned long() const;

  void setval(Word& high, Word& low);
  // Exchanges the two Words; each keeps its byte order.
  void swap();

 private:
  Word high_;
  Word low_;
};

KVX_ASSERT_SIZE(Bool, 1);
KVX_ASSERT_SIZE(Byte, 1);
KVX_ASSERT_SIZE(SignedByte, 1);
KVX_ASSERT_SIZE(Word, 2);
KVX_ASSERT_SIZE(DWord, 4);
