/*
 * Checks how a JSON body posted by the page is turned into an insertion, a wrap or nothing. Each
 * case sends one body through the page's message handler, lets the virtual clock run until either
 * request would be finished, and then tells from the traces which one ran: a wrap begins with a
 * copy keystroke, an insertion with typed text or nothing but caret moves. Bodies of the wrong
 * shape must leave no trace at all.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "BridgeFixture.h"

namespace bridge_test {
namespace {

using nlohmann::json;

enum class Request { none, insert, wrap };

struct MessageCase {
  const char* name;
  json body;
  // What the body is expected to become. For none, the two fields below keep their defaults, which
  // then stand for no typed text and no caret moves.
  Request request;
  std::string typed = {};  // the text of an insertion, or the opening string of a wrap
  // Key presses expected after the bounds are applied, not the number in the body: -3 is listed as
  // 0 and 1e300 as kMaxBack.
  long back = 0;
};

// Open and close make a wrap only if both are strings, empty ones included, and then win over
// text. Otherwise a string in text makes an insertion, and anything else is ignored. A back value
// counts only if it is a number without a fraction: 2.0 gives 2, while 1.5, "2" and true give 0
// and the text is still inserted.
const MessageCase kMessages[] = {
    {"TextWithBackOne", {{"text", "()"}, {"back", 1}}, Request::insert, "()", 1},
    {"TextWithoutBack", {{"text", "abc"}}, Request::insert, "abc"},
    {"EmptyText", {{"text", ""}}, Request::insert, ""},
    {"TextIsTakenAsItIs", {{"text", " a\u0301 \n"}}, Request::insert, " a\u0301 \n"},
    {"BackAsDigitString", {{"text", "a"}, {"back", "2"}}, Request::insert, "a", 0},
    {"BackFractional", {{"text", "a"}, {"back", 1.5}}, Request::insert, "a", 0},
    {"BackIntegralFloat", {{"text", "a"}, {"back", 2.0}}, Request::insert, "a", 2},
    {"BackNull", {{"text", "a"}, {"back", nullptr}}, Request::insert, "a", 0},
    {"BackArray", {{"text", "a"}, {"back", json::array({1})}}, Request::insert, "a", 0},
    {"BackObject", {{"text", "a"}, {"back", {{"n", 1}}}}, Request::insert, "a", 0},
    {"BackTrue", {{"text", "a"}, {"back", true}}, Request::insert, "a", 0},
    {"BackNegative", {{"text", "a"}, {"back", -3}}, Request::insert, "a", 0},
    {"BackHugeFloat",
     {{"text", "a"}, {"back", 1e300}},
     Request::insert,
     "a",
     AppDelegate::kMaxBack},
    {"BackHugeUnsigned",
     {{"text", "a"}, {"back", 18446744073709551615u}},
     Request::insert,
     "a",
     AppDelegate::kMaxBack},
    {"OpenCloseAndTextAreAWrap",
     {{"open", "("}, {"close", ")"}, {"text", "x"}, {"back", 4}},
     Request::wrap,
     "("},
    {"EmptyOpenAndCloseAreAWrap", {{"open", ""}, {"close", ""}}, Request::wrap, ""},
    {"OpenAndTextWithoutClose", {{"open", "("}, {"text", "x"}}, Request::insert, "x"},
    {"OpenAndTextWithNumericClose",
     {{"open", "("}, {"close", 1}, {"text", "x"}},
     Request::insert,
     "x"},
    {"NullOpenWithCloseAndText",
     {{"open", nullptr}, {"close", ")"}, {"text", "x"}},
     Request::insert,
     "x"},
    {"OtherKeysAreIgnored",
     {{"text", "x"}, {"extra", {{"deep", json::array({json::object()})}}}},
     Request::insert,
     "x"},
    {"EmptyDictionary", json::object(), Request::none},
    {"OpenOnly", {{"open", "("}}, Request::none},
    {"TextNumber", {{"text", 5}}, Request::none},
    {"TextNull", {{"text", nullptr}}, Request::none},
    {"TextNested", {{"text", {{"text", "x"}}}}, Request::none},
    {"BodyNull", nullptr, Request::none},
    {"BodyTrue", true, Request::none},
    {"BodyNumber", 42, Request::none},
    {"BodyFloat", 4.2, Request::none},
    {"BodyString", "text", Request::none},
    {"BodyEmptyArray", json::array(), Request::none},
    {"BodyArrayOfRequests", json::array({{{"text", "x"}}}), Request::none},
    {"BodyArrayOfPairs", json::array({json::array({"text", "x"})}), Request::none},
};

class Message : public WithTarget, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(Message, BecomesAtMostOneRequest) {
  const auto& c = GetParam();
  sim.pasteboard->setContents({{{sim::kPlainTextType, "kept"}}});
  const long changeCount = sim.pasteboard->changeCount();
  // Stops the case if the message is not accepted, since the rows that expect no request would
  // otherwise pass without having been put to the test.
  ASSERT_TRUE(page().postMessage(c.body));
  // Long enough for both kinds of request: an insertion types at 0.06 seconds, a wrap copies at
  // 0.06 and types at 0.24.
  sim.advance(0.24);

  const bool copied = !events().empty() && events().front().code == platform::kKeyCodeC;
  // Only key-downs are counted, so one press counts once and the result can be compared with back
  // directly.
  const long lefts = std::count_if(events().begin(), events().end(), [](const auto& event) {
    return event.keyDown && event.code == platform::kKeyCodeLeftArrow;
  });
  EXPECT_EQ(target->activationCount, c.request == Request::none ? 0 : 1);
  EXPECT_EQ(copied, c.request == Request::wrap);
  // The target here does not answer the copy keystroke, so a wrap finds no selection and types its
  // opening string alone. For the row with open "(" and close ")" that is "(", and the text "x" in
  // the same body must not appear.
  EXPECT_EQ(typed(), c.typed);
  EXPECT_EQ(lefts, c.back);
  EXPECT_EQ(page().scripts, c.request == Request::wrap
                                ? std::vector<std::string>{kBracketOpenScript}
                                : std::vector<std::string>{});
  // Holds for a wrap too: as the target copied nothing, there is nothing to put back.
  EXPECT_EQ(sim.pasteboard->changeCount(), changeCount);
  if (c.request == Request::none) {
    EXPECT_TRUE(events().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Bridge, Message, ::testing::ValuesIn(kMessages), CaseName());

}  // namespace
}  // namespace bridge_test
