// Typing into a real GTK text field through the XTest layer, on the chunked road of the
// application's own keystrokes.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>

#include "AppDelegate.h"
#include "Desktop.h"
#include "MixedText.h"
#include "TypingEnd.h"
#include "posix/Posix.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"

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
    services.systemLog = posix::makeSystemLog();
    keyboard_ = x11::makeKeyboardEvents(x11::makePasteboard(), services.systemLog);
    services.keyboardEvents = keyboard_;
    platform::install(std::move(services));
  }
  // A field that ended during a case would fail every later one: say how it ended, and give
  // the next case a new one.
  void TearDown() override {
    if (const std::string ending = field_->ending(); !ending.empty()) {
      ADD_FAILURE() << "the field (pid " << field_->pid() << ") ended: " << ending;
      delete field_;
      field_ = new desktop::TargetField;
    }
    shell("setxkbmap us");
    platform::install({});
  }
  // Posts like the application does and lets the typing session end.
  void type(const std::string& text) {
    AppDelegate::type(text, field_->pid());
    endSession();
  }
  void endSession() { ASSERT_TRUE(desktop::waitForTypingEnd(*keyboard_)); }
  // The layer gives the spare codes back once the field confirms it read its keys; a field
  // that has not answered in time (a loaded machine) gets them back a while later, on the
  // main loop.
  static bool mapReturnsTo(const std::string& before) {
    return desktop::waitUntil([&] { return shell("xmodmap -pke") == before; });
  }
  std::shared_ptr<x11::KeyboardEvents> keyboard_;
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
  EXPECT_TRUE(mapReturnsTo(mapBefore)) << shell("xmodmap -pke");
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

// What the layer says holds when it says it: once it is no longer typing, the spare codes are
// empty and the locks are the user's again, with no later step of the main loop to come.
TEST_F(Typing, TheUserStateIsBackOnceTheLayerIsNoLongerTyping) {
  shell("xdotool key Caps_Lock");
  const std::string mapBefore = shell("xmodmap -pke");
  const unsigned lockedBefore = desktop::modifierState(true);
  const std::string text = "ə„x“ ∞ ż";

  AppDelegate::type(text, field_->pid());
  EXPECT_TRUE(keyboard_->typing());
  endSession();

  EXPECT_EQ(shell("xmodmap -pke"), mapBefore);
  EXPECT_EQ(desktop::modifierState(true), lockedBefore);
  EXPECT_EQ(field_->waitFor(text), text);
  shell("xdotool key Caps_Lock");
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
  EXPECT_TRUE(mapReturnsTo(mapBefore)) << shell("xmodmap -pke");
}

// The field stops reading while the keys of the first round wait in its queue, longer than a
// loaded machine was seen to leave a field behind (15 s): were the codes rebound for the next
// round before it read them, it would read them with the new meanings.
TEST_F(Typing, AFieldThatStopsReadingForAWhileReadsEveryRoundRight) {
  std::u32string text;  // four rounds' worth of spare codes under the default layout
  for (char32_t c = 0x0400; c < 0x0400 + 160; ++c) text += c;
  const std::string mapBefore = shell("xmodmap -pke");
  const pid_t pid = field_->pid();
  kill(pid, SIGSTOP);
  // From the loop that drives the typing, which turns all the while.
  g_timeout_add_seconds(
      17,
      [](gpointer stopped) -> gboolean {
        kill(static_cast<pid_t>(GPOINTER_TO_INT(stopped)), SIGCONT);
        return G_SOURCE_REMOVE;
      },
      GINT_TO_POINTER(pid));
  type(utf8(text));
  EXPECT_EQ(field_->waitFor(utf8(text)), utf8(text));
  EXPECT_TRUE(mapReturnsTo(mapBefore)) << shell("xmodmap -pke");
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
