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
        sim.pasteboard->setContents(*copied);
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
  EXPECT_EQ(target->activationCount, 1);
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
