#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BridgeFixture.h"

namespace bridge_test {
namespace {

using Items = std::vector<platform::PasteboardItemData>;

// A target that answers Command+C by putting `copied` on the pasteboard, as an editor with a
// selection would (or does nothing, like one without).
class Wrap : public WithTarget {
 protected:
  void targetCopies(std::optional<Items> copied) {
    target->onKeyEvent = [this, copied](const sim::PostedEvent& event) {
      if (copied && event.keyDown && event.code == platform::kKeyCodeC &&
          event.flags == platform::kCommandFlag)
        sim.pasteboard->setContents(*copied, pid());
    };
  }
  void targetCopiesText(const std::string& selection) {
    targetCopies(Items{{{sim::kPlainTextType, selection}, {"public.rtf", "{\\rtf1 x}"}}});
  }
  void wrapAndWait(const std::string& open, const std::string& close) {
    delegate->wrap(open, close);
    sim.advance(0.24);
  }
};

TEST_F(Wrap, CopiesAtSixtyMillisecondsAndTypesTheWrappedSelectionAtTwoHundredForty) {
  const Items before = {{{sim::kPlainTextType, "clipboard"}}};
  sim.pasteboard->setContents(before);
  targetCopiesText("Wort");
  panel().key = true;

  delegate->wrap("(", ")");
  EXPECT_EQ(panel().resignCount, 1);
  EXPECT_EQ(target->activationOptions, std::vector<unsigned>{0});
  EXPECT_TRUE(events().empty());

  sim.advance(0.06);
  EXPECT_EQ(events(), press(platform::kKeyCodeC, pid(), platform::kCommandFlag));

  sim.advance(0.179);
  EXPECT_EQ(events().size(), 2u);
  sim.advance(0.001);
  EXPECT_EQ(typed(), "(Wort)");
  EXPECT_EQ(sim.pasteboard->contents(), before);
  EXPECT_TRUE(page().scripts.empty());
  for (const auto& event : events()) EXPECT_EQ(event.pid, pid());
}

TEST_F(Wrap, RestoresSeveralItemsOfSeveralTypesByteForByte) {
  const std::string binary("\0\x01\xFF\0PNG", 7);
  sim.pasteboard->setContents({
      {{sim::kPlainTextType, "alpha"},
       {"public.html", "<b>alpha</b>"},
       {"com.example.raw", binary}},
      {{"public.png", binary + binary}, {"com.example.promised", "later"}, {"public.url", "x:"}},
      {{sim::kPlainTextType, std::string("\0", 1)}},
  });
  // Data the owner cannot hand over now is left out of the copy.
  sim.pasteboard->unreadable.insert({1, "com.example.promised"});
  targetCopiesText("Wort");

  wrapAndWait("„", "“");
  EXPECT_EQ(typed(), "„Wort“");
  EXPECT_EQ(sim.pasteboard->contents(), (Items{
                                            {{sim::kPlainTextType, "alpha"},
                                             {"public.html", "<b>alpha</b>"},
                                             {"com.example.raw", binary}},
                                            {{"public.png", binary + binary}, {"public.url", "x:"}},
                                            {{sim::kPlainTextType, std::string("\0", 1)}},
                                        }));
  // Left out because the owner could not hand it over, it is nothing the user is told of.
  EXPECT_TRUE(page().scripts.empty());
}

TEST_F(Wrap, WithoutASelectionTypesTheOpeningStringAloneAndLeavesThePasteboardAlone) {
  sim.pasteboard->setContents({{{"public.html", "<p>kept</p>"}}});
  const long changeCount = sim.pasteboard->changeCount();
  targetCopies(std::nullopt);

  wrapAndWait("[", "]");
  EXPECT_EQ(typed(), "[");
  EXPECT_EQ(std::count_if(events().begin(), events().end(),
                          [](const auto& e) { return e.code == platform::kKeyCodeLeftArrow; }),
            0);
  EXPECT_EQ(page().scripts, std::vector<std::string>{kBracketOpenScript});
  EXPECT_EQ(sim.pasteboard->changeCount(), changeCount);
}

TEST_F(Wrap, ASelectionWithoutPlainTextIsRestoredAndCountsAsNone) {
  const Items before = {{{sim::kPlainTextType, "keep"}}};
  sim.pasteboard->setContents(before);
  targetCopies(Items{{{"public.png", std::string("\x89PNG\0", 5)}}});

  wrapAndWait("<", ">");
  EXPECT_EQ(typed(), "<");
  EXPECT_EQ(page().scripts, std::vector<std::string>{kBracketOpenScript});
  EXPECT_EQ(sim.pasteboard->contents(), before);
}

// The target copied, but its text did not come in time: the selection is there, unread.
TEST_F(Wrap, ATargetTooSlowToHandItsTextOverGetsNothingTyped) {
  const Items before = {{{sim::kPlainTextType, "keep"}}};
  sim.pasteboard->setContents(before);
  target->onKeyEvent = [this](const sim::PostedEvent& event) {
    if (!event.keyDown || event.code != platform::kKeyCodeC) return;
    sim.pasteboard->setContents({{{sim::kPlainTextType, "Wort"}}}, pid());
    sim.pasteboard->unreadable.insert({0, sim::kPlainTextType});
  };

  wrapAndWait("(", ")");
  EXPECT_EQ(typed(), "");
  EXPECT_EQ(sim.pasteboard->contents(), before);
  EXPECT_EQ(page().scripts, std::vector<std::string>{noticeScript(
                                "[\"Auswahl nicht lesbar, nichts getippt: \",\"(…)\"]")});
}

TEST_F(Wrap, APasteboardEmptyBeforeIsEmptyAfter) {
  targetCopiesText("Wort");
  wrapAndWait("(", ")");
  EXPECT_EQ(typed(), "(Wort)");
  EXPECT_TRUE(sim.pasteboard->contents().empty());
}

TEST_F(Wrap, ASelectionOutsideTheBasicPlaneIsTypedIntact) {
  targetCopiesText("\U0001D11E Noten \U0001F3B5");
  wrapAndWait("»", "«");
  EXPECT_EQ(typed(), "»\U0001D11E Noten \U0001F3B5«");
}

TEST_F(Wrap, ATargetChangedDuringTheDelayDoesNotRedirectCopyOrTyping) {
  auto other = sim.workspace->launch("com.example.other");
  targetCopiesText("Wort");
  delegate->wrap("(", ")");
  sim.advance(0.03);
  delegate->target = other;
  sim.advance(0.21);
  EXPECT_EQ(typed(), "(Wort)");
  for (const auto& event : events()) EXPECT_EQ(event.pid, pid());
}

struct LimitCase {
  const char* name;
  std::string selection;
  bool wrapped;
};

std::string times(std::size_t count, const std::string& cluster) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += cluster;
  return text;
}

// The limit counts what the user sees as characters, not code units or code points.
const LimitCase kLimits[] = {
    {"TwoThousandLetters", std::string(2000, 'a'), true},
    {"TwoThousandAndOneLetters", std::string(2001, 'a'), false},
    {"TwoThousandLettersWithCombiningMarks", times(2000, "e\u0301"), true},
    {"TwoThousandAndOneLettersWithCombiningMarks", times(2001, "e\u0301"), false},
    {"TwoThousandEmojiWithSkinTones", times(2000, "\U0001F44D\U0001F3FD"), true},
    {"TwoThousandCrLfPairs", times(2000, "\r\n"), true},
};

class WrapLimit : public Wrap, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WrapLimit, WrapsUpToTwoThousandCharacters) {
  const Items before = {{{"public.html", "<p>kept</p>"}}};
  sim.pasteboard->setContents(before);
  targetCopiesText(GetParam().selection);
  wrapAndWait("(", ")");
  if (GetParam().wrapped) {
    EXPECT_EQ(typed(), "(" + GetParam().selection + ")");
    EXPECT_TRUE(page().scripts.empty());
  } else {
    EXPECT_EQ(typed(), "(");
    EXPECT_EQ(page().scripts, std::vector<std::string>{kBracketOpenScript});
  }
  EXPECT_EQ(sim.pasteboard->contents(), before);
}

INSTANTIATE_TEST_SUITE_P(Bridge, WrapLimit, ::testing::ValuesIn(kLimits), CaseName());

// Keys that do not reach the target: what could not be typed goes to the pasteboard with the
// notice, and the page is not told of an open bracket that was never typed.
struct UndeliveredCase {
  const char* name;
  bool selection;
  bool lostBeforeCopy;  // else the target copies, then loses its window
  const char* copied;
};

const UndeliveredCase kUndelivered[] = {
    {"CopyKeystroke", true, true, "[]"},
    {"WrappedSelection", true, false, "[Wort]"},
    {"OpeningStringWithoutSelection", false, false, "[]"},
};

class WrapUndelivered : public Wrap, public ::testing::WithParamInterface<UndeliveredCase> {};

TEST_P(WrapUndelivered, CopiesWhatCouldNotBeTypedWithTheNoTargetNotice) {
  const auto& c = GetParam();
  sim.pasteboard->setContents({{{"public.html", "<i>old</i>"}}}, 1);
  const long before = sim.pasteboard->changeCount();
  targetCopies(c.selection ? std::optional(Items{{{sim::kPlainTextType, "Wort"}}}) : std::nullopt);
  auto copies = target->onKeyEvent;
  target->onKeyEvent = [this, copies](const sim::PostedEvent& event) {
    copies(event);
    if (!event.keyDown) target->takesKeys = false;
  };
  if (c.lostBeforeCopy) target->takesKeys = false;

  wrapAndWait("[", "]");
  EXPECT_EQ(typed(), "");
  EXPECT_EQ(sim.pasteboard->contents(), (Items{{{sim::kPlainTextType, c.copied}}}));
  EXPECT_EQ(page().scripts,
            std::vector<std::string>{noticeScript("[\"Kein Zielprogramm, kopiert: \",\"" +
                                                  std::string(c.copied) + "\"]")});
  // Without the copy keystroke the user's pasteboard was never taken over and put back.
  if (c.lostBeforeCopy) {
    EXPECT_EQ(sim.pasteboard->changeCount(), before + 2);
  }

  // The failed wrap is over: the next one runs.
  target->takesKeys = true;
  targetCopiesText("neu");
  wrapAndWait("(", ")");
  EXPECT_EQ(typed(), "(neu)");
}

INSTANTIATE_TEST_SUITE_P(Bridge, WrapUndelivered, ::testing::ValuesIn(kUndelivered), CaseName());

// A second click on the pair within the first wrap's window (a double-click) would find the
// first wrap's copy of the selection on the pasteboard and take it for the user's.
TEST_F(Wrap, ASecondWrapWhileOneIsUnderWayIsRefusedAndNothingIsLost) {
  for (const double gap : {0.0, 0.03, 0.1, 0.2, 0.239}) {
    const Items before = {{{sim::kPlainTextType, "Zwischenablage"},
                           {"public.html", "<b>Zwischenablage</b>"},
                           {"public.png", std::string("\x89PNG\0", 5)},
                           {"com.example.custom", "eigenes"}}};
    sim.pasteboard->setContents(before, 1);
    sim.keyboard->posted.clear();
    targetCopiesText("Wort");

    delegate->wrap("(", ")");
    sim.advance(gap);
    delegate->wrap("(", ")");
    sim.advance(1);
    EXPECT_EQ(typed(), "(Wort)") << gap;
    EXPECT_EQ(sim.pasteboard->contents(), before) << gap;
    EXPECT_EQ(target->activationCount, 1) << gap;
    target->activationCount = 0;
  }
  // Once the first is over, a wrap runs again.
  sim.keyboard->posted.clear();
  wrapAndWait("[", "]");
  EXPECT_EQ(typed(), "[Wort]");
}

// Another program copies in the wrap's window. Whatever the order, the selection stays in the
// document or ends wrapped, and the user's pasteboard ends as it was or holding the other
// program's copy. Where the selection cannot be told from the other copy, nothing is typed.
enum class Ends { before, other };

struct ForeignCopyCase {
  const char* name;
  bool targetHasSelection;
  std::optional<platform::Pid> owner;  // of the other copy: 0 stands for this process
  double at;                           // seconds after the click; the target copies at 0.06
  const char* typed;
  Ends pasteboard;
  bool unread;  // the notice says that nothing was typed
};

const ForeignCopyCase kForeignCopies[] = {
    {"AfterTheTargetsCopy", true, 31337, 0.1, "", Ends::other, true},
    {"LateInTheWindow", true, 31337, 0.23, "", Ends::other, true},
    {"WithoutSelection", false, 31337, 0.1, "", Ends::other, true},
    // The target's copy replaces it before it is read: the user's pasteboard comes back.
    {"BeforeTheCopyKeystroke", true, 31337, 0.03, "(Wort)", Ends::before, false},
    // Another request of ours, copying its text instead of typing it.
    {"ByThisProcess", false, 0, 0.1, "", Ends::other, true},
    // Where the platform cannot tell the owner, only a single change after the keystroke is
    // the target's; with two, either may be on the pasteboard.
    {"OwnerUnknownAfterTheTargetsCopy", true, std::nullopt, 0.1, "", Ends::before, true},
    {"OwnerUnknownBeforeTheCopyKeystroke", true, std::nullopt, 0.03, "", Ends::before, true},
    {"OwnerUnknownWithoutSelection", false, std::nullopt, 0.1, "(fremd)", Ends::before, false},
};

class WrapForeignCopy : public Wrap, public ::testing::WithParamInterface<ForeignCopyCase> {};

TEST_P(WrapForeignCopy, NeverTypesOverASelectionItCouldNotRead) {
  const auto& c = GetParam();
  const Items before = {{{sim::kPlainTextType, "Nutzer"}, {"public.html", "<i>Nutzer</i>"}}};
  sim.pasteboard->setContents(before, 1);
  const std::optional<platform::Pid> targetPid =
      c.owner ? std::optional(pid()) : std::nullopt;  // as known as the other's
  target->onKeyEvent = [&](const sim::PostedEvent& event) {
    if (c.targetHasSelection && event.keyDown && event.code == platform::kKeyCodeC &&
        event.flags == platform::kCommandFlag)
      sim.pasteboard->setContents({{{sim::kPlainTextType, "Wort"}}}, targetPid);
  };
  const Items other = {{{sim::kPlainTextType, "fremd"}}};

  delegate->wrap("(", ")");
  sim.advance(c.at);
  if (c.owner == 0)
    delegate->copy("fremd");
  else
    sim.pasteboard->setContents(other, c.owner);
  sim.advance(1);
  EXPECT_EQ(typed(), c.typed);
  EXPECT_EQ(sim.pasteboard->contents(), c.pasteboard == Ends::other ? other : before);
  const std::vector<std::string> unread{
      noticeScript("[\"Auswahl nicht lesbar, nichts getippt: \",\"(…)\"]")};
  if (c.unread) {
    EXPECT_EQ(page().scripts, unread);
  } else {
    EXPECT_NE(page().scripts, unread);
  }
}

INSTANTIATE_TEST_SUITE_P(Bridge, WrapForeignCopy, ::testing::ValuesIn(kForeignCopies), CaseName());

// Types too large or too slow to copy cannot come back: the user learns which, and only
// when the wrap took the pasteboard over.
TEST_F(Wrap, NamesTheTypesItCouldNotPutBack) {
  const Items before = {{{sim::kPlainTextType, "Bild"},
                         {"image/png", "groß"},
                         {"application/x-huge", "riesig"},
                         {"text/html", "<b>Bild</b>"}}};
  for (const bool selection : {false, true}) {
    SCOPED_TRACE(selection);
    sim.pasteboard->setContents(before, 1);
    sim.pasteboard->overBudget = {{0, "image/png"}, {0, "application/x-huge"}};
    page().scripts.clear();
    sim.keyboard->posted.clear();
    targetCopies(selection ? std::optional(Items{{{sim::kPlainTextType, "Wort"}}}) : std::nullopt);
    wrapAndWait("(", ")");
    if (selection) {
      EXPECT_EQ(typed(), "(Wort)");
      EXPECT_EQ(sim.pasteboard->contents(),
                (Items{{{sim::kPlainTextType, "Bild"}, {"text/html", "<b>Bild</b>"}}}));
      EXPECT_EQ(page().scripts, std::vector<std::string>{noticeScript(
                                    "[\"Nicht in die Zwischenablage zurückgelegt: \",\"image/png, "
                                    "application/x-huge\"]")});
    } else {
      EXPECT_EQ(typed(), "(");
      EXPECT_EQ(sim.pasteboard->contents(), before);
      EXPECT_EQ(page().scripts, std::vector<std::string>{kBracketOpenScript});
    }
  }
}

// Typing into a terminal adds to its command line instead of replacing the selection, and the
// copy keystroke would interrupt the program in it: no selection there is usable.
TEST_F(Wrap, InATerminalTypesTheOpeningStringAloneWithoutCopying) {
  target->terminal = true;
  sim.pasteboard->setContents({{{sim::kPlainTextType, "Nutzer"}}}, 1);
  const long changeCount = sim.pasteboard->changeCount();
  targetCopiesText("Welt");
  delegate->wrap("„", "“");
  sim.advance(0.06);
  EXPECT_EQ(typed(), "„");
  EXPECT_EQ(std::count_if(events().begin(), events().end(),
                          [](const auto& e) { return e.code != platform::kKeyCodeCarrier; }),
            0);
  EXPECT_EQ(sim.pasteboard->changeCount(), changeCount);
  EXPECT_EQ(page().scripts, std::vector<std::string>{kBracketOpenScript});

  // The next wrap runs.
  target->terminal = false;
  wrapAndWait("(", ")");
  EXPECT_EQ(typed(), "„(Welt)");
}

TEST_F(Wrap, WithoutTrustOrLiveTargetBecomesAnInsertionOfBothStrings) {
  const struct {
    bool trusted;
    bool live;
    const char* title;
  } cases[] = {{false, true, "Bedienungshilfen fehlen, kopiert: "},
               {true, false, "Kein Zielprogramm, kopiert: "}};
  for (const auto& c : cases) {
    sim.accessibility->trusted = c.trusted;
    if (!c.live) target->quit();
    page().scripts.clear();
    targetCopiesText("Wort");
    wrapAndWait("„", "“");
    EXPECT_EQ(sim.pasteboard->contents(), (Items{{{sim::kPlainTextType, "„“"}}}));
    EXPECT_EQ(page().scripts,
              std::vector<std::string>{noticeScript("[\"" + std::string(c.title) + "\",\"„“\"]")});
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(target->activationCount, 0);
  }
}

}  // namespace
}  // namespace bridge_test
