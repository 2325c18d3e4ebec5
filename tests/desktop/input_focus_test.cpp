// Key events reach whichever window holds the keyboard focus. A window manager may name a new
// active window before the focus is there, or keep naming a closed window whose id a new
// window reuses: text for the named window must then not land in the one with the keyboard.
#include <glib.h>
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "Desktop.h"
#include "posix/Posix.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"

namespace {

using desktop::shell;

unsigned long activeWindow() { return std::stoul(shell("xdotool getactivewindow")); }

void type(const std::string& text, pid_t pid) {
  AppDelegate::type(text, pid);
  desktop::waitUntil([] { return !g_main_context_pending(nullptr); });
}

TEST(Focus, TextForTheActiveWindowWithoutTheKeyboardIsNotTypedElsewhere) {
  platform::Services services;
  services.keyboardEvents = x11::makeKeyboardEvents(x11::makePasteboard(), posix::makeSystemLog());
  platform::install(std::move(services));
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

}  // namespace
