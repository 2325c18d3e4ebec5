// Typing into a real GTK text field through the XTest layer, on the chunked road of the
// application's own keystrokes.
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "Desktop.h"
#include "MixedText.h"
#include "gtk/Input.h"

namespace {

using desktop::shell;

class Typing : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services services;
    services.keyboardEvents = gtk::makeKeyboardEvents();
    platform::install(std::move(services));
  }
  void TearDown() override {
    shell("setxkbmap us");
    platform::install({});
  }
  // Posts like the application does and lets the typing session end.
  static void type(const std::string& text, pid_t pid) {
    AppDelegate::type(text, pid);
    desktop::waitUntil([] { return true; });
  }
};

struct Condition {
  const char* layout;
  bool capsLock;
  bool heldShift;
};

class TypingUnder : public Typing, public ::testing::WithParamInterface<Condition> {};

TEST_P(TypingUnder, MixedTextArrivesWholeAndTheUserStateReturns) {
  const Condition condition = GetParam();
  shell(std::string("setxkbmap ") + condition.layout);
  if (condition.capsLock) shell("xdotool key Caps_Lock");
  if (condition.heldShift) shell("xdotool keydown Shift_L");
  const std::string mapBefore = shell("xmodmap -pke");
  const unsigned lockedBefore = desktop::modifierState(true),
                 heldBefore = desktop::modifierState(false);
  desktop::TargetField field;

  const std::string text = utf8(mixedText(2000));
  type(text, field.pid());

  EXPECT_EQ(field.waitFor(text), text);
  EXPECT_EQ(shell("xmodmap -pke"), mapBefore);
  EXPECT_EQ(desktop::modifierState(true), lockedBefore);
  EXPECT_EQ(desktop::modifierState(false), heldBefore);
  if (condition.heldShift) shell("xdotool keyup Shift_L");
  if (condition.capsLock) shell("xdotool key Caps_Lock");
}

INSTANTIATE_TEST_SUITE_P(Layouts, TypingUnder,
                         ::testing::Values(Condition{"us", false, false},
                                           Condition{"de", false, false},
                                           Condition{"us", true, false},
                                           Condition{"de", true, true}));

TEST_F(Typing, LeftArrowMovesTheCaretBetweenTypedTexts) {
  desktop::TargetField field;
  AppDelegate::type("ab", field.pid());
  AppDelegate::key(platform::kKeyCodeLeftArrow, field.pid());
  AppDelegate::type("X", field.pid());
  desktop::waitUntil([] { return true; });
  EXPECT_EQ(field.waitFor("aXb"), "aXb");
}

TEST_F(Typing, CharactersBeyondTheSparePoolAreTypedInOrder) {
  // More distinct missing characters than there are spare key codes: codes are rebound.
  std::u32string text;
  for (char32_t c = 0x0400; c < 0x0400 + 120; ++c) text += c;
  desktop::TargetField field;
  const std::string mapBefore = shell("xmodmap -pke");
  type(utf8(text), field.pid());
  EXPECT_EQ(field.waitFor(utf8(text)), utf8(text));
  EXPECT_EQ(shell("xmodmap -pke"), mapBefore);
}

}  // namespace
