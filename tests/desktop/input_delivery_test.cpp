// Keys for a process that lives on without its window reach nothing: the keyboard layer says
// so instead of typing into the void.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>

#include "AppDelegate.h"
#include "Desktop.h"
#include "common/CaseName.h"
#include "x11/KeyboardEvents.h"

namespace {

using desktop::shell;
using desktop::waitUntil;

void endSession() {
  waitUntil([] { return !g_main_context_pending(nullptr); });
}

bool noVisibleWindow(pid_t pid) {
  return shell("xdotool search --onlyvisible --pid " + std::to_string(pid)).empty();
}

struct WindowGone {
  const char* name;
  std::function<void(desktop::TargetField&)> lose;
  bool answers;  // the field can still say what it holds
};

const WindowGone kWindowsGone[] = {
    {"Unmapped",
     [](desktop::TargetField& field) {
       shell("for w in $(xdotool search --onlyvisible --pid " + std::to_string(field.pid()) +
             "); do xdotool windowunmap $w; done");
     },
     true},
    // It has quit, but nobody has reaped it: to the process table it is still there.
    {"Zombie", [](desktop::TargetField& field) { kill(field.pid(), SIGTERM); }, false},
};

class Delivery : public ::testing::TestWithParam<WindowGone> {
 protected:
  void SetUp() override {
    platform::Services services;
    services.keyboardEvents = x11::makeKeyboardEvents();
    platform::install(std::move(services));
  }
  void TearDown() override { platform::install({}); }
};

TEST_P(Delivery, KeysForAProcessWithoutItsWindowAreReportedUndelivered) {
  desktop::TargetField field;
  EXPECT_TRUE(AppDelegate::type("a", field.pid()));
  endSession();
  ASSERT_EQ(field.waitFor("a"), "a");

  GetParam().lose(field);
  ASSERT_TRUE(waitUntil([&] { return noVisibleWindow(field.pid()); }));
  EXPECT_FALSE(AppDelegate::type("bc", field.pid()));
  EXPECT_FALSE(AppDelegate::key(platform::kKeyCodeLeftArrow, field.pid()));
  endSession();
  if (GetParam().answers) {
    EXPECT_EQ(field.contents(), "a");
  }
}

INSTANTIATE_TEST_SUITE_P(Input, Delivery, ::testing::ValuesIn(kWindowsGone),
                         test_common::CaseName());

}  // namespace
