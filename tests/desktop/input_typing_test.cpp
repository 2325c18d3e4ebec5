// Typing into a real GTK text field through the XTest layer, on the chunked road of the
// application's own keystrokes.
#include <glib.h>
#include <gtest/gtest.h>

#include <sstream>

#include "AppDelegate.h"
#include "Desktop.h"
#include "MixedText.h"
#include "x11/KeyboardEvents.h"

namespace {

using desktop::shell;

// One field for all cases: the window manager lags behind long typing, and a new window
// would wait for it.
class Typing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { field_ = new desktop::TargetField; }
  static void TearDownTestSuite() { delete field_; }
  void SetUp() override {
    field_->clear();
    platform::Services services;
    services.keyboardEvents = x11::makeKeyboardEvents();
    platform::install(std::move(services));
  }
  void TearDown() override {
    shell("setxkbmap us");
    platform::install({});
  }
  // Posts like the application does and lets the typing session end.
  static void type(const std::string& text) {
    AppDelegate::type(text, field_->pid());
    endSession();
  }
  static void endSession() {
    desktop::waitUntil([] { return !g_main_context_pending(nullptr); });
  }
  // A target that could not confirm it read every key keeps the spare codes a few seconds
  // longer; the map must come back all the same.
  static std::string mapOnceRestored(const std::string& before) {
    desktop::waitUntil([&] { return shell("xmodmap -pke") == before; });
    return shell("xmodmap -pke");
  }
  static desktop::TargetField* field_;
};

desktop::TargetField* Typing::field_ = nullptr;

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

  const std::string text = utf8(mixedText(2000));
  type(text);

  EXPECT_EQ(field_->waitFor(text), text);
  EXPECT_EQ(mapOnceRestored(mapBefore), mapBefore);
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
  AppDelegate::type("ab", field_->pid());
  AppDelegate::key(platform::kKeyCodeLeftArrow, field_->pid());
  AppDelegate::type("X", field_->pid());
  endSession();
  EXPECT_EQ(field_->waitFor("aXb"), "aXb");
}

// A letter bound alone to a code would get its other case on the second level from the
// server, and its lower case on the first.
TEST_F(Typing, CapitalLettersOffTheLayoutKeepTheirCase) {
  for (const std::string text : {"Über", "Ärger, Öl, Ż"}) {
    SCOPED_TRACE(text);
    field_->clear();
    type(text);
    EXPECT_EQ(field_->waitFor(text), text);
  }
}

TEST_F(Typing, CharactersBeyondTheSparePoolAreTypedInOrder) {
  // More distinct missing characters than there are spare key codes: codes are rebound.
  std::u32string text;
  for (char32_t c = 0x0400; c < 0x0400 + 120; ++c) text += c;
  const std::string mapBefore = shell("xmodmap -pke");
  type(utf8(text));
  EXPECT_EQ(field_->waitFor(utf8(text)), utf8(text));
  EXPECT_EQ(mapOnceRestored(mapBefore), mapBefore);
}

// Every spare code taken, as another program (or one killed while it typed) may leave them:
// what the map lacks is left out, the rest still arrives.
TEST_F(Typing, WithoutSpareCodesCharactersOffTheMapAreLeftOut) {
  std::istringstream map(shell("xmodmap -pke"));
  std::string command = "xmodmap", line;
  while (std::getline(map, line))
    if (line.back() == '=') command += " -e '" + line + " VoidSymbol'";
  shell(command);
  type("aəb");
  EXPECT_EQ(field_->waitFor("ab"), "ab");
}

}  // namespace
