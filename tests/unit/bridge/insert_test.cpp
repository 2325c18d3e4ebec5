/*
 * Checks how AppDelegate::insert() brings a text to the target application and moves the caret
 * back, and when it copies the text and shows a notice in the page instead. Tests set the state of
 * the simulated desktop, call insert() and advance the simulated time, because the keys are posted
 * 0.06 seconds after the call. The conditions matter at two moments: InsertFallback has them fail
 * at the call, InsertUndelivered during the delay. The last test covers copy(), which needs no
 * target.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "BridgeFixture.h"

namespace bridge_test {
namespace {

using Items = std::vector<platform::PasteboardItemData>;

// Absent means the delegate holds no target; terminated means it still holds one that has quit.
// Both have to lead to the same notice.
enum class TargetState { absent, terminated, live };

struct FallbackCase {
  const char* name;
  bool trusted;
  TargetState target;
  bool reachesEverything;
  const char* title;
};

// No row combines trust, a live target and windows out of reach; that combination is tested with a
// target that takes no keys, further down.
const FallbackCase kFallbacks[] = {
    {"NoTarget", true, TargetState::absent, true, "Kein Zielprogramm, kopiert: "},
    {"TerminatedTarget", true, TargetState::terminated, true, "Kein Zielprogramm, kopiert: "},
    {"UntrustedWithLiveTarget", false, TargetState::live, true,
     "Bedienungshilfen fehlen, kopiert: "},
    // Trust is checked first: with both missing, the permission is what the user hears about.
    {"UntrustedWithoutTarget", false, TargetState::absent, true,
     "Bedienungshilfen fehlen, kopiert: "},
    {"UntrustedWithTerminatedTarget", false, TargetState::terminated, true,
     "Bedienungshilfen fehlen, kopiert: "},
    // Where some windows are out of reach, neither a permission nor another window is what
    // the user needs: they paste by hand.
    {"OutOfReachUntrusted", false, TargetState::live, false,
     "Tippen hier nicht möglich, kopiert – mit Strg+V einfügen: "},
    {"OutOfReachWithoutTarget", true, TargetState::absent, false,
     "Tippen hier nicht möglich, kopiert – mit Strg+V einfügen: "},
};

class InsertFallback : public WithTarget, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(InsertFallback, CopiesTheTextAloneAndShowsTheNoticeWithoutTouchingTheTarget) {
  const auto& c = GetParam();
  sim.accessibility->trusted = c.trusted;
  sim.accessibility->reachesEverything = c.reachesEverything;
  if (c.target == TargetState::absent) delegate->target = nullptr;
  if (c.target == TargetState::terminated) target->quit();
  // A palette that is not key is not asked to resign anyway, so it has to be key for the count of
  // 0 below to prove anything.
  panel().key = true;
  // Two items and several types, so that anything left over from the old contents shows in the
  // comparison.
  sim.pasteboard->setContents(
      {{{sim::kPlainTextType, "old"}, {"public.html", "<i>old</i>"}}, {{"public.png", "png"}}});

  delegate->insert("Grüße", 1);
  EXPECT_EQ(sim.pasteboard->contents(), (Items{{{sim::kPlainTextType, "Grüße"}}}));
  EXPECT_EQ(page().scripts,
            std::vector<std::string>{noticeScript("[\"" + std::string(c.title) + "\",\"Grüße\"]")});

  // Far beyond the delay of 0.06 seconds, so keys that were scheduled in spite of the notice would
  // have been posted by now.
  sim.advance(1);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(target->activationCount, 0);
  EXPECT_EQ(panel().resignCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Bridge, InsertFallback, ::testing::ValuesIn(kFallbacks), CaseName());

using Insert = WithTarget;

// Each desktop names what keeps the keys from the target, in words its users can act on.
TEST_F(Insert, TheUntrustedNoticeGivesThePlatformsReason) {
  sim.accessibility->trusted = false;
  // The reason takes the place of "Bedienungshilfen fehlen" in the notice; the ending ", kopiert:
  // " stays the same.
  sim.accessibility->reason = "XTest fehlt im X-Server";
  delegate->insert("ə", 0);
  EXPECT_EQ(page().scripts, std::vector<std::string>{
                                noticeScript("[\"XTest fehlt im X-Server, kopiert: \",\"ə\"]")});
}

TEST_F(Insert, HandsOverAtOnceAndTypesEverythingAfterTheDelay) {
  panel().orderFrontRegardless();
  panel().key = true;
  sim.pasteboard->setContents({{{"public.html", "<b>keep</b>"}}});
  // The count also reveals a pasteboard that was overwritten and then restored, which comparing
  // the contents would miss.
  const long changeCount = sim.pasteboard->changeCount();

  delegate->insert("()", 2);
  EXPECT_EQ(panel().resignCount, 1);
  // The palette gives up the keyboard focus but stays on screen.
  EXPECT_TRUE(panel().isVisible());
  EXPECT_EQ(target->activationCount, 1);
  // Just short of the delay nothing may be posted; the further 0.001 seconds complete the 0.06.
  sim.advance(0.059);
  EXPECT_TRUE(events().empty());

  sim.advance(0.001);
  // Both characters travel in one press of the carrier key, followed by a left-arrow press for
  // each of the two steps back.
  auto expected = press(platform::kKeyCodeCarrier, pid(), 0, u"()");
  for (int i = 0; i < 2; ++i)
    for (const auto& event : press(platform::kKeyCodeLeftArrow, pid())) expected.push_back(event);
  EXPECT_EQ(events(), expected);
  EXPECT_EQ(sim.pasteboard->changeCount(), changeCount);
  EXPECT_TRUE(page().scripts.empty());
}

TEST_F(Insert, APaletteThatIsNotKeyIsNotAskedToResign) {
  // The panel is left as it is here, not key, yet the target still has to be activated.
  delegate->insert("x", 0);
  EXPECT_EQ(panel().resignCount, 0);
  EXPECT_EQ(target->activationCount, 1);
}

TEST_F(Insert, AnEmptyTextOnlyMovesTheCaret) {
  // No carrier press is posted for the empty text, just the two left-arrow presses.
  delegate->insert("", 2);
  sim.advance(0.06);
  auto expected = press(platform::kKeyCodeLeftArrow, pid());
  expected.insert(expected.end(), expected.begin(), expected.end());
  EXPECT_EQ(events(), expected);
}

// Negative counts act as 0 and large ones are cut to kMaxBack, so neither LONG_MIN nor LONG_MAX
// can set off a huge number of presses.
TEST_F(Insert, BackCountsAreBoundedToWhatCannotFreezeTheMainThread) {
  const struct {
    long back;
    long presses;
  } cases[] = {{0, 0},
               {-1, 0},
               {LONG_MIN, 0},
               {AppDelegate::kMaxBack, AppDelegate::kMaxBack},
               {AppDelegate::kMaxBack + 1, AppDelegate::kMaxBack},
               {LONG_MAX, AppDelegate::kMaxBack}};
  for (const auto& c : cases) {
    // The cases share one keyboard, so the events of the previous case have to go before counting.
    sim.keyboard->posted.clear();
    delegate->insert("a", c.back);
    sim.advance(0.06);
    // A press makes two events: two for the text and two for each step back. A count of 0 gives 2
    // events, kMaxBack + 1 gives 2 + 2 * kMaxBack. Asserted, so that back() below has an event to
    // read.
    ASSERT_EQ(events().size(), 2 + 2 * static_cast<std::size_t>(c.presses)) << c.back;
    EXPECT_EQ(events().back().code, c.presses ? platform::kKeyCodeLeftArrow : 0) << c.back;
  }
}

TEST_F(Insert, ATargetChangedDuringTheDelayDoesNotRedirectTheKeystrokes) {
  auto other = sim.workspace->launch("com.example.other");
  delegate->insert("abc", 1);
  sim.advance(0.03);
  // Halfway through the delay. The insertion has to keep the target it had at the call, so the
  // other application receives nothing.
  delegate->target = other;
  sim.advance(0.03);
  EXPECT_EQ(typed(), "abc");
  EXPECT_EQ(sim.keyboard->typedText(other->processIdentifier()), "");
  for (const auto& event : events()) EXPECT_EQ(event.pid, pid());
}

TEST_F(Insert, TwoInsertionsInQuickSuccessionAreTypedInOrderUninterleaved) {
  delegate->insert(std::string(20, 'x'), 0);
  sim.advance(0.01);
  delegate->insert(std::string(20, 'y'), 0);
  // The second insertion was called at 0.01 and is due at 0.07, which is exactly the time reached
  // here.
  sim.advance(0.06);
  EXPECT_EQ(typed(), std::string(20, 'x') + std::string(20, 'y'));
}

// The target passes the check at the click but cannot take the keys when they come.
struct UndeliveredCase {
  const char* name;
  // Applied to the target 0.03 seconds after the call, when insert() has already accepted it.
  std::function<void(sim::SimRunningApplication&)> duringDelay;
};

const UndeliveredCase kUndelivered[] = {
    {"WindowGone", [](auto& app) { app.takesKeys = false; }},
    {"QuitDuringTheDelay", [](auto& app) { app.quit(); }},
};

class InsertUndelivered : public WithTarget,
                          public ::testing::WithParamInterface<UndeliveredCase> {};

TEST_P(InsertUndelivered, CopiesTheWholeTextWithTheNoTargetNotice) {
  const auto& c = GetParam();
  sim.pasteboard->setContents({{{"public.html", "<i>old</i>"}}});
  const std::string text = "Grüße aus der Ferne, vier Chunks";

  delegate->insert(text, 3);
  sim.advance(0.03);
  c.duringDelay(*target);
  // Nobody is told yet: the failure is noticed only when the keys are due.
  EXPECT_TRUE(page().scripts.empty());
  sim.advance(0.03);
  // The whole text is copied, so the user can paste it without putting pieces together.
  EXPECT_EQ(sim.pasteboard->contents(), (Items{{{sim::kPlainTextType, text}}}));
  EXPECT_EQ(page().scripts, std::vector<std::string>{noticeScript(
                                "[\"Kein Zielprogramm, kopiert: \",\"" + text + "\"]")});
  // Three steps back were asked for, but without the text they would move the caret in the wrong
  // place, so no arrow may be posted.
  for (const auto& event : events()) EXPECT_NE(event.code, platform::kKeyCodeLeftArrow);
}

INSTANTIATE_TEST_SUITE_P(Bridge, InsertUndelivered, ::testing::ValuesIn(kUndelivered), CaseName());

// Keys that do not arrive where some windows are out of reach: the target may be one of them.
TEST_F(WithTarget, UndeliveredWhereWindowsAreOutOfReachTellsTheUserToPaste) {
  sim.accessibility->reachesEverything = false;
  // The same failure as in WindowGone; only reachesEverything changes the notice from the missing
  // target to pasting by hand.
  target->takesKeys = false;
  delegate->insert("ə", 0);
  sim.advance(0.06);
  EXPECT_EQ(page().scripts,
            std::vector<std::string>{noticeScript(
                "[\"Tippen hier nicht möglich, kopiert – mit Strg+V einfügen: \",\"ə\"]")});
}

TEST(Copy, ReplacesThePasteboardByThePlainText) {
  sim::Sim sim;
  auto delegate = AppDelegate::create();
  // Two items go in and a single plain-text item has to come out, so the copy replaces the
  // contents and does not add to them.
  sim.pasteboard->setContents({{{"public.png", "png"}}, {{sim::kPlainTextType, "b"}}});
  delegate->copy("„Zitat“");
  EXPECT_EQ(sim.pasteboard->contents(), (Items{{{sim::kPlainTextType, "„Zitat“"}}}));
}

}  // namespace
}  // namespace bridge_test
