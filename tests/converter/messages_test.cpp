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

}  // namespace
}  // namespace kvx
