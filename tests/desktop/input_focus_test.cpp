// Key events reach whichever window holds the keyboard focus. A window manager may name a new
// active window before the focus is there, or keep naming a closed window whose id a new
// window reuses: text for the named window must then not land in the one with the keyboard.
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "Desktop.h"
#include "MixedText.h"
#include "TypingEnd.h"
#include "bridge/utf16.h"
#include "posix/Posix.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"

namespace {

using desktop::shell;

unsigned long activeWindow() { return std::stoul(shell("xdotool getactivewindow")); }

TEST(Focus, TextForTheActiveWindowWithoutTheKeyboardIsNotTypedElsewhere) {
  auto keyboard = x11::makeKeyboardEvents(x11::makePasteboard(), posix::makeSystemLog());
  platform::Services services;
  services.keyboardEvents = keyboard;
  platform::install(std::move(services));
  // A text's session has decided before the next announcement moves the active window.
  auto type = [&](const std::string& text, pid_t pid) {
    AppDelegate::type(text, pid);
    ASSERT_TRUE(desktop::waitForTypingEnd(*keyboard));
  };
  desktop::TargetField named;
  const unsigned long namedWindow = activeWindow();
  desktop::TargetField focused;
  const unsigned long focusedWindow = activeWindow();

  desktop::announceActiveWindow(namedWindow);
  type("x", named.pid());
  desktop::announceActiveWindow(focusedWindow);
  type("y", focused.pid());

  EXPECT_EQ(focused.waitFor("y"), "y");
  EXPECT_EQ(named.contents(), "");
  platform::install({});
}

// The user chooses another window while a long text is typed: the typing stops there, at most
// the burst under way at the switch reaches the chosen window, and the rest is handed back.
TEST(Focus, AFocusMovedMidTextStopsTheTyping) {
  auto keyboard = x11::makeKeyboardEvents(x11::makePasteboard(), posix::makeSystemLog());
  std::u16string rest;
  keyboard->setUntypedHandler([&rest](std::u16string untyped) { rest = std::move(untyped); });
  platform::Services services;
  services.keyboardEvents = keyboard;
  platform::install(std::move(services));
  desktop::TargetField chosen;
  desktop::TargetField typedInto;
  std::u32string text;
  while (text.size() < 6000) text += U"aə„b“c→d∞eżf😀g";
  const std::string whole = utf8(text);

  AppDelegate::type(whole, typedInto.pid());
  ASSERT_TRUE(desktop::waitUntil([&] { return !typedInto.contents().empty(); }));
  // As a click would, past the window manager, which refuses an activation older than the
  // typing's last key.
  shell("xdotool search --onlyvisible --pid " + std::to_string(chosen.pid()) +
        " | head -1 | xargs xdotool windowfocus");
  ASSERT_TRUE(desktop::waitUntil([&] { return !rest.empty(); }));

  const std::string typed = typedInto.contents(), elsewhere = chosen.contents();
  EXPECT_LT(typed.size(), whole.size());
  EXPECT_LE(elsewhere.size(), 100u * 4) << "more than a burst in the chosen window";
  const std::string handedBack = bridge::utf8(rest);
  ASSERT_LE(handedBack.size(), whole.size());
  EXPECT_EQ(whole.substr(whole.size() - handedBack.size()), handedBack);
  platform::install({});
}

}  // namespace
