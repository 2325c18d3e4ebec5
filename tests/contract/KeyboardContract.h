#pragma once

// What every keyboard layer promises about typing, for the sim and for each desktop. A harness
// gives:
//   platform::KeyboardEvents& keyboard();  the layer, made for this case
//   platform::Pid openField();             a text field holding the focus, empty
//   platform::Pid openTerminal();          a terminal holding the focus, its program reading
//                                          lines and noting an interrupt (kHasTerminals only)
//   std::string held(platform::Pid);       what the target holds now (a terminal: the lines
//                                          its program read)
//   bool interrupted(platform::Pid);       whether the terminal's program was interrupted
//   void closeTarget(platform::Pid);       closes the target's window, its process ends
//   std::string keymap();                  the keyboard map the desktop's clients read
//   void dropKeyboard();                   ends the layer as the process's end does
//   bool runUntil(std::function<bool()>);  turns the main loop until it holds; false after a
//                                          deadline no healthy run comes near
//   static constexpr bool kHasTerminals;
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/target/MixedText.h"
#include "platform/KeyboardEvents.h"

namespace contract {

namespace keyboard {

// A lone surrogate stays as it is, and comes out as no character's UTF-8.
inline std::string utf8(std::u16string_view units) {
  std::u32string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if ((c & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00)
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    text += c;
  }
  return ::utf8(text);
}

// Characters on no common layout beside those on every one, emoji beyond the Basic
// Multilingual Plane among them: every few characters a spare key code is rebound.
inline std::u16string heavyText(std::size_t units) {
  const std::u16string piece = u"aə„b“c→d∞eżf😀g";
  std::u16string text;
  while (text.size() < units) text += piece;
  text.resize(units);
  if ((text.back() & 0xFC00) == 0xD800) text.pop_back();
  return text;
}

// Posts a key's down and up, as the application does; false when one did not reach `pid`.
inline bool press(platform::KeyboardEvents& events, platform::Pid pid, platform::KeyCode code,
                  platform::EventFlags flags = platform::kNoFlags,
                  std::optional<std::u16string_view> units = std::nullopt) {
  for (const bool down : {true, false}) {
    auto event = events.createKeyboardEvent(code, down);
    if (!event) return false;
    event->setFlags(flags);
    if (units) event->setUnicodeString(*units);
    if (!events.postToPid(pid, *event)) return false;
  }
  return true;
}

// Types text in chunks of 16 units that keep surrogate pairs together, as the application does.
inline bool type(platform::KeyboardEvents& events, platform::Pid pid, std::u16string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    std::size_t length = std::min<std::size_t>(16, text.size() - start);
    if ((text[start + length - 1] & 0xFC00) == 0xD800 && start + length < text.size()) ++length;
    if (!press(events, pid, platform::kKeyCodeCarrier, platform::kNoFlags,
               text.substr(start, length)))
      return false;
    start += length;
  }
  return true;
}

}  // namespace keyboard

template <class Harness>
class KeyboardContract : public testing::Test {
 protected:
  void SetUp() override {
    harness.keyboard().setUntypedHandler([this](std::u16string rest) {
      ++untypedCount;
      untyped += rest;
    });
  }
  // Waits until the target holds `text`, or its contents stop nearing it; what it holds then.
  // Each of the harness's deadlines is for the next change: a text view reads a long line at a
  // few dozen characters a second on two busy cores, and is still reading, not losing keys.
  std::string waitFor(platform::Pid pid, const std::string& text) {
    std::string now = harness.held(pid);
    while (now != text && now.size() < text.size()) {
      const std::string before = now;
      if (!harness.runUntil([&] { return (now = harness.held(pid)) != before; })) break;
    }
    return now;
  }
  // Waits until the target holds some of `text` but not all of it yet; false when it never
  // does (everything arrived before the loop turned, or nothing did).
  bool partlyTyped(platform::Pid pid, const std::string& text) {
    return harness.runUntil([&] {
      const std::string now = harness.held(pid);
      return !now.empty() && now != text;
    });
  }
  static bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  Harness harness;
  std::u16string untyped;
  int untypedCount = 0;
};

TYPED_TEST_SUITE_P(KeyboardContract);

TYPED_TEST_P(KeyboardContract, AMixedTextArrivesWholeAndTheMapReturns) {
  auto& events = this->harness.keyboard();
  const std::string mapBefore = this->harness.keymap();
  const platform::Pid field = this->harness.openField();
  const std::u16string text =
      u"Grüße, ə ʃ ŋ „Zitat“ → ⇔ 😀 🇩🇪 e\u0301 ∞ ż\tEnde" + keyboard::heavyText(300);
  ASSERT_TRUE(keyboard::type(events, field, text));
  EXPECT_EQ(this->waitFor(field, keyboard::utf8(text)), keyboard::utf8(text));
  EXPECT_TRUE(this->harness.runUntil([&] { return this->harness.keymap() == mapBefore; }))
      << this->harness.keymap();
  EXPECT_EQ(this->untypedCount, 0);
}

// A lone surrogate cannot be typed: it alone is left out, not its chunk.
TYPED_TEST_P(KeyboardContract, ALoneSurrogateAloneIsLeftOut) {
  auto& events = this->harness.keyboard();
  const platform::Pid field = this->harness.openField();
  const std::u16string text = std::u16string(u"ab") + char16_t(0xD83D) + u"cdefghijklmnopq";
  ASSERT_TRUE(keyboard::type(events, field, text));
  EXPECT_EQ(this->waitFor(field, "abcdefghijklmnopq"), "abcdefghijklmnopq");
}

TYPED_TEST_P(KeyboardContract, LeftPressesMoveTheCaretBack) {
  auto& events = this->harness.keyboard();
  const platform::Pid field = this->harness.openField();
  ASSERT_TRUE(keyboard::type(events, field, u"a„“b"));
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(keyboard::press(events, field, platform::kKeyCodeLeftArrow));
  ASSERT_TRUE(keyboard::type(events, field, u"ə"));
  EXPECT_EQ(this->waitFor(field, "a„ə“b"), "a„ə“b");
}

// A click while a text is typed: its text follows, in order, into the same target.
TYPED_TEST_P(KeyboardContract, TextPostedWhileTypingFollowsInOrder) {
  auto& events = this->harness.keyboard();
  const platform::Pid field = this->harness.openField();
  const std::u16string first = keyboard::heavyText(3000);
  ASSERT_TRUE(keyboard::type(events, field, first));
  ASSERT_TRUE(this->partlyTyped(field, keyboard::utf8(first)));
  ASSERT_TRUE(keyboard::type(events, field, u" – zweiter Klick"));
  const std::string both = keyboard::utf8(first + u" – zweiter Klick");
  EXPECT_EQ(this->waitFor(field, both), both);
  EXPECT_EQ(this->untypedCount, 0);
}

// In a terminal the copy keystroke would interrupt the program running there.
TYPED_TEST_P(KeyboardContract, ATerminalNeverGetsTheInterruptKey) {
  if constexpr (!TypeParam::kHasTerminals) {
    GTEST_SKIP() << "no terminals here";
  } else {
    auto& events = this->harness.keyboard();
    const platform::Pid terminal = this->harness.openTerminal();
    ASSERT_TRUE(keyboard::press(events, terminal, platform::kKeyCodeC, platform::kCommandFlag));
    ASSERT_TRUE(keyboard::type(events, terminal, u"fertig ə\n"));
    EXPECT_EQ(this->waitFor(terminal, "fertig ə\n"), "fertig ə\n");
    EXPECT_FALSE(this->harness.interrupted(terminal));
  }
}

// The loop turns while a long text is typed; the window closing then leaves the rest, and
// only the rest, to the untyped handler.
TYPED_TEST_P(KeyboardContract, ATargetClosingMidTextHandsBackOnlyTheRest) {
  auto& events = this->harness.keyboard();
  const platform::Pid field = this->harness.openField();
  const std::u16string text = keyboard::heavyText(6000);
  const std::string whole = keyboard::utf8(text);
  ASSERT_TRUE(keyboard::type(events, field, text));
  ASSERT_TRUE(this->partlyTyped(field, whole));
  const std::string typed = this->harness.held(field);
  this->harness.closeTarget(field);
  ASSERT_TRUE(this->harness.runUntil([&] { return this->untypedCount > 0; }));
  EXPECT_EQ(this->untypedCount, 1);
  const std::string rest = keyboard::utf8(this->untyped);
  EXPECT_FALSE(rest.empty());
  EXPECT_TRUE(this->endsWith(whole, rest)) << rest.substr(0, 40);
  EXPECT_LE(rest.size(), whole.size() - typed.size());
}

// The process ending mid-text: the map is the user's again and the rest is handed back.
TYPED_TEST_P(KeyboardContract, EndingMidTextRestoresTheMapAndHandsBackTheRest) {
  auto& events = this->harness.keyboard();
  const std::string mapBefore = this->harness.keymap();
  const platform::Pid field = this->harness.openField();
  const std::u16string text = keyboard::heavyText(6000);
  const std::string whole = keyboard::utf8(text);
  ASSERT_TRUE(keyboard::type(events, field, text));
  ASSERT_TRUE(this->partlyTyped(field, whole));
  this->harness.dropKeyboard();
  EXPECT_EQ(this->untypedCount, 1);
  const std::string rest = keyboard::utf8(this->untyped);
  EXPECT_FALSE(rest.empty());
  EXPECT_TRUE(this->endsWith(whole, rest)) << rest.substr(0, 40);
  EXPECT_EQ(this->harness.keymap(), mapBefore);
}

REGISTER_TYPED_TEST_SUITE_P(KeyboardContract, AMixedTextArrivesWholeAndTheMapReturns,
                            ALoneSurrogateAloneIsLeftOut, LeftPressesMoveTheCaretBack,
                            TextPostedWhileTypingFollowsInOrder, ATerminalNeverGetsTheInterruptKey,
                            ATargetClosingMidTextHandsBackOnlyTheRest,
                            EndingMidTextRestoresTheMapAndHandsBackTheRest);

}  // namespace contract
