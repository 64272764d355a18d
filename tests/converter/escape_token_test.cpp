#include "converter/softfont/escape_token.h"

#include <gtest/gtest.h>

#include "converter/softfont/soft_font_file.h"

#include "support/pcl_text.h"

namespace kvx {
namespace {

using test::Pcl;

// Every parameter as a sequence of its own.
std::string Spelled(const std::string& text) {
  std::string spelled;
  ByteReader in(AsBytes(text));
  while (std::optional<PclEscapeToken> token = ReadEscapeToken(in)) {
    spelled += WriteEscapeToken(*token);
    while (token->more_follow) {
      ParseEscapeParameter(*token, in);
      spelled += WriteEscapeToken(*token);
    }
  }
  return spelled;
}

TEST(EscapeToken, SequencesAreSplitIntoParameters) {
  const std::pair<const char*, const char*> cases[] = {
      {"text~*c65Emore", "~*c65E"}, {"~(s1p12vs+3B", "~(s1p~(s12v~(s0s~(s+3B"},
      {"~E~(8U", "~E~(8U"},         {"~&a -1.5H", "~&a-1.5H"},
      {"~*c12~*c3E", "~*c12~*c3E"}, {"~(s99999999999W", "~(s4294967295W"},
      {"~*c1d", "~*c1d~*c0"},       {"~", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Spelled(Pcl(text)), Pcl(expected)) << text;
}

TEST(EscapeToken, TheSignIsKeptApartFromTheValue) {
  const std::string text = Pcl("~&a-720.5V");
  ByteReader in(AsBytes(text));
  const PclEscapeToken token = ReadEscapeToken(in).value();
  EXPECT_EQ(token.integer, 0u);
  EXPECT_EQ(EscapeValueInDots(token), 300);
  EXPECT_EQ(PrintEscapeToken(token), "[ ESC &a-720.500V ]   ");
  EXPECT_EQ(PrintEscapeValue(token), "-  720.50");
}

// Data is never read as sequences; a character code ends the search before it, for the caller to read.
TEST(EscapeToken, SeekingStopsAtACharacterCode) {
  const std::string text = Pcl("~*b4W~*c~(sW~(s2Wab~*c66E~(s1WZ");
  ByteReader in(AsBytes(text));
  const std::optional<SoftFontEscape> found = SeekToEscapeBeforeCode(in, "(sW");
  ASSERT_TRUE(found);
  EXPECT_EQ(AsText(found->data), "ab");
  EXPECT_FALSE(SeekToEscapeBeforeCode(in, "(sW"));
  EXPECT_EQ(NextEscape(in).value().token.integer, 66u);
  EXPECT_EQ(AsText(SeekToEscapeBeforeCode(in, "(sW").value().data), "Z");
  EXPECT_FALSE(SeekToEscapeBeforeCode(in, "(sW"));
  EXPECT_TRUE(in.AtEnd());
}

}  // namespace
}  // namespace kvx
