#include <string>
#include <vector>

#include "BridgeFixture.h"

namespace bridge_test {
namespace {

const std::string kTitle = "Kein Zielprogramm, kopiert: ";
constexpr std::string_view kPrefix = "window.tasNativeToast && window.tasNativeToast(...";

struct NoticeCase {
  const char* name;
  std::string message;
  std::string json;      // the message as it appears in the script
  std::string received;  // what the page function gets
};

const NoticeCase kNotices[] = {
    {"Plain", "Hallo", "\"Hallo\"", "Hallo"},
    {"Quotes", "say \"hi\" 'x'", "\"say \\\"hi\\\" 'x'\"", "say \"hi\" 'x'"},
    {"Backslashes", "C:\\tmp\\", "\"C:\\\\tmp\\\\\"", "C:\\tmp\\"},
    {"LineBreaks", "a\nb\r\nc", "\"a\\nb\\r\\nc\"", "a\nb\r\nc"},
    {"ControlCharacters", "\t\x01\x1F", "\"\\t\\u0001\\u001f\"", "\t\x01\x1F"},
    {"LineAndParagraphSeparators", "a\u2028b\u2029c", "\"a\\u2028b\\u2029c\"", "a\u2028b\u2029c"},
    {"NonAscii", "„Grüße“ 😀", "\"„Grüße“ 😀\"", "„Grüße“ 😀"},
    {"Empty", "", "\"\"", ""},
    {"ScriptLookalike", "\"]);alert(1);//", "\"\\\"]);alert(1);//\"", "\"]);alert(1);//"},
    // Ill-formed UTF-8 reaches the page as U+FFFD instead of breaking the script.
    {"InvalidUtf8",
     "a\xFF"
     "b\xC3",
     "\"a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD\"",
     "a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD"},
};

class Notice : public Palette, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(Notice, CallsThePageFunctionWithTitleAndMessageAsCompactJson) {
  delegate->toast(kTitle, GetParam().message);
  ASSERT_EQ(page().scripts.size(), 1u);
  const std::string& script = page().scripts[0];
  EXPECT_EQ(script, noticeScript("[\"" + kTitle + "\"," + GetParam().json + "]"));

  // The array between the prefix and the closing parenthesis reads back as the two strings.
  ASSERT_TRUE(script.starts_with(kPrefix) && script.ends_with(")"));
  const auto array = nlohmann::json::parse(
      script.substr(kPrefix.size(), script.size() - kPrefix.size() - 1), nullptr, false);
  EXPECT_EQ(array, nlohmann::json::array({kTitle, GetParam().received}));
}

INSTANTIATE_TEST_SUITE_P(Bridge, Notice, ::testing::ValuesIn(kNotices), CaseName());

}  // namespace
}  // namespace bridge_test
