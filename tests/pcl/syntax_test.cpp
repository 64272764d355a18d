/*
 * Turns text with escape sequences into a readable trace and compares it, and sorts single PJL
 * lines by result. Lex feeds one lexer a byte at a time, so the lexer must carry its state from
 * call to call; each finished command is then looked up in the table and printed with its value in
 * hundredths.
 */
#include <gtest/gtest.h>

#include "pcl/parser/escape_lexer.h"
#include "pcl/parser/escape_table.h"
#include "pcl/parser/pjl.h"
#include "support/test_host.h"

namespace kvx {
namespace {

// Each known command in brackets, each unknown one as "[?]", and the bytes outside any sequence as they are.
std::string Lex(std::string_view text) {
  EscapeLexer lexer;
  std::string result;
  for (const char byte : test::Pcl(text)) {
    if (byte != kEscape && !lexer.InSequence()) {
      result += byte;
    } else if (lexer.RunEscapeLexer(AsBytes({&byte, 1})).has_command) {
      const EscapeTrieEntry* row = FindEscape(lexer.command());
      const std::string hundredths = std::to_string(EscapeValueScaled(100, lexer.command().value));
      result += row ? "[" + std::string(row->prefix) + hundredths + lexer.command().terminator + "]" : "[?]";
    }
  }
  return result;
}

TEST(EscapeLexer, ReadsSequences) {
  // A command without digits has the value 0, and 12.505 rounds up to 1251 hundredths. A
  // lower-case letter ends a command but keeps the prefix for the next one. A new escape drops an
  // unfinished command, as in ~&l1~&l2O, and a second decimal point drops the sequence.
  const std::pair<const char*, const char*> cases[] = {
      {"a~Eb", "a[0E]b"},
      {"~&l1o2Ax", "[&l100O][&l200A]x"},
      {"~ & l 1 O", "[&l100O]"},
      {"~*c1a2bP", "[*c100A][*c200B][*c0P]"},
      {"~*p-+3X~*p+-3X", "[*p-300X][*p-300X]"},
      {"~(s12.505V", "[(s1251V]"},
      {"~(8u~(10S~(3@", "[(800U][(1000S][(300@]"},
      {"~(8C~)8C", "[(800C][?]"},
      {"~&l1o*p5X", "[&l100O][*p500X]"},
      {"~&l1~&l2O", "[&l200O]"},
      {"~&l1o!x", "[&l100O]x"},
      {"~&L1O", "[?]1O"},
      {"~&!1a2Bx", "[?][?]x"},
      {"~&l1.2.3O", "3O"},
      {"~\xff~*p99999999999999999999.99999999999999X", "[*p268435456X]"},
  };
  for (const auto& [text, commands] : cases) EXPECT_EQ(Lex(text), commands) << text;
}

TEST(Pjl, UnderstandsLanguageAndResolution) {
  using enum PjlResult;
  // Case matters in the leading PJL but not in the language name, and a quoted name counts as
  // another language.
  const std::pair<const char*, PjlResult> cases[] = {
      {"PJL ENTER LANGUAGE = PCL", kEnterPcl},
      {"PJL\tflashsimm language=pclxl", kEnterPclXl},
      {"PJL ENTER LANGUAGE = \"PCL\"", kEnterOtherLanguage},
      {"pjl ENTER LANGUAGE = PCL", kNotUnderstood},
      {"PJL ENTER LANGUAGE PCL", kNotUnderstood},
      {"PJL ENTER LANGUAGE =", kNotUnderstood},
      {"PJL SET COPIES = 2", kSetOtherVariable},
      {"", kNotUnderstood},
  };
  for (const auto& [line, result] : cases) EXPECT_EQ(PjlInterpretLine(line).result, result) << line;
  EXPECT_EQ(PjlInterpretLine("PJL SET RESOLUTION=600dpi").resolution, 600);
}

}  // namespace
}  // namespace kvx
