// Keys for a process that lives on without its window reach nothing: the keyboard layer says
// so instead of typing into the void, or into the window that has the focus next.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "AppDelegate.h"
#include "Desktop.h"
#include "MixedText.h"
#include "TypingEnd.h"
#include "common/CaseName.h"
#include "posix/Posix.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"

namespace {

using desktop::shell;
using desktop::waitUntil;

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

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe2(log_, O_NONBLOCK | O_CLOEXEC), 0);
    platform::Services services;
    services.systemLog = posix::makeSystemLog(log_[1]);
    keyboard_ = x11::makeKeyboardEvents(x11::makePasteboard(), services.systemLog);
    keyboard_->setUntypedHandler([this](std::u16string rest) { untyped_ += std::move(rest); });
    services.keyboardEvents = keyboard_;
    platform::install(std::move(services));
  }
  void TearDown() override {
    platform::install({});
    close(log_[0]);
    close(log_[1]);
  }
  // The lines the layer logged so far.
  std::string logged() {
    std::string lines;
    char buffer[4096];
    for (ssize_t n; (n = read(log_[0], buffer, sizeof buffer)) > 0;) lines.append(buffer, n);
    return lines;
  }
  // What the layer handed back as not typed.
  const std::u16string& untyped() const { return untyped_; }
  void endSession() { ASSERT_TRUE(desktop::waitForTypingEnd(*keyboard_)); }

 private:
  std::shared_ptr<x11::KeyboardEvents> keyboard_;
  std::u16string untyped_;
  int log_[2] = {-1, -1};
};

class Delivery : public Keyboard, public ::testing::WithParamInterface<WindowGone> {};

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

// The target's window goes while the layer waits for it to read the first round of spare
// codes: the rest of the text is not typed, and the log says so.
TEST_F(Keyboard, TypingStopsWhenTheTargetWindowGoesWhileItIsWaitedFor) {
  desktop::TargetField bystander;
  {
    desktop::Child target({std::getenv("INPUT_VANISHING")});
    ASSERT_TRUE(waitUntil([&] { return desktop::focusedOrActivated(target.pid()); }));
    std::u32string text;  // four rounds' worth of spare codes under the default layout
    for (char32_t c = 0x0400; c < 0x0400 + 160; ++c) text += c;
    EXPECT_TRUE(AppDelegate::type(utf8(text), target.pid()));
    endSession();
    EXPECT_FALSE(untyped().empty());
    EXPECT_NE(logged().find("nicht getippt"), std::string::npos);
  }
  // Keys arrive in order: once the marker has, anything typed before it has too.
  ASSERT_TRUE(waitUntil([&] { return desktop::focusedOrActivated(bystander.pid()); }));
  EXPECT_TRUE(AppDelegate::type("x", bystander.pid()));
  endSession();
  EXPECT_EQ(bystander.waitFor("x"), "x");
}

}  // namespace
