/*
 * Pins down how the fixed-size value types are laid out in memory, read from streams and written
 * in the various output modes. Input takes raw bytes, whereas output depends on the manipulator
 * last put on the stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/value_streams.h"

namespace kvx {
namespace {

template <typename Value>
std::string Stored(const Value& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

TEST(Values, LieInMemoryHighByteFirst) {
  Word word = 0x1234;
  DWord dword = 0xF2345678;
  EXPECT_EQ(Stored(word), "\x12\x34");
  EXPECT_EQ(Stored(dword), "\xF2\x34\x56\x78");
  EXPECT_EQ(static_cast<unsigned long>(dword), 0xF2345678);

  word.swap();
  // A DWord swaps its two words, not the bytes within them.
  dword.swap();
  EXPECT_EQ(Stored(word), "\x34\x12");
  EXPECT_EQ(Stored(dword), "\x56\x78\xF2\x34");

  Word low;
  low.setval(0xFF, 0xFE);
  // The low word is 0xFFFE; adding 0x0103 wraps around to 0x0101 before it is stored.
  dword.setval(word, low += 0x0103);
  EXPECT_EQ(Stored(dword), "\x34\x12\x01\x01");
}

TEST(Values, AreReadInStoredOrderAndKeptWhenTheDataEnds) {
  // The explicit length keeps the embedded zeros. Nine bytes fill the five values, leaving one,
  // too few for another Word, which must keep 0x1234.
  std::istringstream in(std::string("\x02\xFF\xFE\x12\x34\0\0\1\0\x7F", 10));
  Bool flag;
  Byte byte;
  SignedByte signed_byte;
  Word word;
  DWord dword;
  ASSERT_TRUE(in >> flag >> byte >> signed_byte >> word >> dword);
  EXPECT_FALSE(in >> word);
  EXPECT_EQ((std::vector<long long>{flag, byte, signed_byte, word, static_cast<long long>(dword)}),
            (std::vector<long long>{2, 255, -2, 0x1234, 256}));
}

TEST(Values, AreWrittenInTheModeLastSet) {
  const std::pair<std::ostream& (*)(std::ostream&), std::string> cases[] = {
      {swappedValues, "\xFF|\xFE|\x34\x12|\x04\x03\x02\x01|10"},
      {decimalAndHex, "255 (ff)|-2 (fffe)|4660 (1234)|16909060 (1020304)|10"},
      {hexAndDecimal, "ff (255)|fffe (-2)|1234 (4660)|1020304 (16909060)|10"},
      {decimalValues, "255|-2|4660|16909060|10"},
      {hexValues, "ff|fffe|1234|1020304|10"},
      {binaryValues, "\xFF|\xFE|\x12\x34|\x01\x02\x03\x04|10"},
  };
  for (const auto& [mode, expected] : cases) {
    std::ostringstream out;
    // The final plain 8 prints as octal 10, showing that the modes leave the stream's own base
    // alone.
    out << std::oct << mode << Byte(255) << '|' << SignedByte('\xFE') << '|' << Word(0x1234) << '|' << DWord(0x01020304)
        << '|' << 8;
    EXPECT_EQ(out.str(), expected);
  }

  std::ostringstream out;
  out << textBool << Bool(7) << Bool() << binaryBool << Bool('x');
  // Text mode puts a space on both sides of the word; binary mode writes the stored byte, here x.
  EXPECT_EQ(out.str(), " True  False x");
}

}  // namespace
}  // namespace kvx
