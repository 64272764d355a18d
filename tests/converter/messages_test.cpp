#include "converter/messages.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <system_error>

#include "converter/callback.h"

namespace kvx {
namespace {

TEST(ConverterMessages, ExpandsPlaceholders) {
  const ConverterMessageArgs args = {"one", "^1", {}, "four"};
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"}, {"a ^1 b ^4 c", "a one b four c"},
      {"<^2>", "<^1>"},   {"<^3>", "<>"},
      {"^^1", "^1"},      {"^x^5^0", "x50"},
      {"end^", "end"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ExpandPlaceholders(text, args), expected) << text;
}

TEST(ConverterMessages, ChooseTheSecondTextWhenItHasAny) {
  EXPECT_EQ(ChooseNonEmptyText("first", "second"), "second");
  EXPECT_EQ(ChooseNonEmptyText("first", ""), "first");
  EXPECT_EQ(ChooseNonEmptyText("", ""), "");
  EXPECT_EQ(ChooseNonEmptyText("", std::string(200, 'x')), std::string(124, 'x'));
}

TEST(ConverterMessages, ReachTheCallbackCutAndWithTheSystemText) {
  static std::vector<std::string> notices;
  notices.clear();
  const ScopedConverterCallback recorder([](int32_t, int64_t text, int64_t) -> int64_t {
    notices.emplace_back(reinterpret_cast<const char*>(text));
    return 0;
  });
  const std::string long_path(300, 'x');

  ReportConverterMessage(ConverterMessage::kCantOpen);
  errno = 0;
  ReportConverterMessageErrno(ConverterMessage::kCantOpen, {"a"});
  errno = ENOENT;
  ReportConverterMessageErrno(ConverterMessage::kCantOpen, {"b"});
  errno = ENOENT;
  ReportConverterMessageErrno(ConverterMessage::kCantOpen, {long_path});

  EXPECT_THAT(notices, testing::ElementsAre("Can't Open ", "Can't Open a",
                                            "Can't Open b: " + std::generic_category().message(ENOENT),
                                            ("Can't Open " + long_path).substr(0, 255)));
}

TEST(ConverterCallback, AnswersAreReadFromTheirLow32Bits) {
  static int64_t answer;
  const ScopedConverterCallback host([](int32_t, int64_t, int64_t) { return answer + (int64_t{1} << 40); });
  answer = 0;
  EXPECT_FALSE(ReportProgress(1, 2));
  EXPECT_TRUE(PollInterrupt());
  EXPECT_EQ(AskYesNo("?", VGX_YES_NO), 'Y');
  answer = VGX_ANSWER_CANCEL;
  EXPECT_EQ(AskKey("?"), 27);
  EXPECT_EQ(AskYesNo("?", VGX_YES_NO), 'N');
  answer = VGX_ANSWER_NO;
  EXPECT_EQ(AskKey("?"), VGX_ANSWER_NO);
  EXPECT_EQ(AskYesNo("?", VGX_YES_NO), 'N');
}

TEST(ConverterCallback, EachCallCarriesItsCodeAndArguments) {
  struct Call {
    int32_t code;
    std::string a;
    int64_t b;
    bool operator==(const Call&) const = default;
  };
  static std::vector<Call> calls;
  calls.clear();
  // Codes 1, 2, 3, 7 and 8 pass texts; the others numbers.
  const ScopedConverterCallback recorder([](int32_t code, int64_t a, int64_t b) -> int64_t {
    const bool text_a = (code >= 1 && code <= 3) || code == 7 || code == 8;
    calls.push_back({code, text_a ? reinterpret_cast<const char*>(a) : std::to_string(a),
                     code == 8 ? static_cast<int64_t>(std::string(reinterpret_cast<const char*>(b)).size()) : b});
    return 1;
  });
  const std::string long_line(100, 's');

  PostStatusLine(long_line);
  PostFileStatusLine("file");
  PostTextLine(long_line.c_str());
  PostNotice("notice");
  (void)ReportProgress(3, 256);
  AskKey("key");
  AskYesNo("yes or no", VGX_YES_NO_CANCEL);
  AskYesNo("yes or no", VGX_YES_NO);
  ShowPrompt("first", "second");
  ClearPrompt();
  (void)PollInterrupt();
  for (const int32_t signal : {0, 5, 6, 14, 15}) PostSignal(signal);

  EXPECT_THAT(calls, testing::ElementsAre(Call{1, long_line.substr(0, 80), 0}, Call{2, "file", 0},
                                          Call{3, long_line, 0}, Call{7, "notice", 0}, Call{5, "3", 256},
                                          Call{7, "key", 1}, Call{7, "yes or no", 3}, Call{7, "yes or no", 4},
                                          Call{8, "first", 6}, Call{9, "0", 0}, Call{10, "0", 0}, Call{0, "0", 0},
                                          Call{5, "0", 0}, Call{6, "0", 0}, Call{14, "0", 0}, Call{15, "0", 0}));
}

TEST(ConverterCallback, BuiltInOnesAnswerProgressAndMessagesOnly) {
  for (const int32_t code : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 14, 15}) {
    const bool goes_on = code == VGX_PROGRESS || code == VGX_MESSAGE;
    EXPECT_EQ(DefaultConverterCallback(code, 0, 0), goes_on) << code;
    // Without a key waiting on the console.
    EXPECT_EQ(ConsoleConverterCallback(code, 0, 0), code == VGX_PROGRESS) << code;
  }
  const ScopedConverterCallback none(nullptr);
  EXPECT_TRUE(ReportProgress(1, 2));
  EXPECT_TRUE(PollInterrupt());
}

}  // namespace
}  // namespace kvx
