// A terminal as the target: typed text arrives as its bytes, a wrap types the opening string
// alone, and the copy keystroke copies the PRIMARY selection instead of interrupting the
// program in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <filesystem>

#include "AppDelegate.h"
#include "Desktop.h"
#include "MixedText.h"
#include "TypingEnd.h"
#include "X11Bridge.h"

namespace {

using desktop::waitUntil;

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    keyboard_ = desktop::installX11Bridge();
    received_ = desktop::temporaryDirectory() + "/received";
    desktop::writeFile(received_, "");
    xterm_ = std::make_unique<desktop::Child>(std::vector<std::string>{
        "xterm", "-u8", "-T", "input-terminal", "-e", "sh", "-c",
        "stty -icanon -echo; : >" + received_ + ".ready; exec cat >" + received_});
    // Typed before stty has run, the text would wait for a line end.
    ASSERT_TRUE(waitUntil(
        [&] {
          return std::filesystem::exists(received_ + ".ready") &&
                 desktop::focusedOrActivated(xterm_->pid());
        },
        std::chrono::seconds(60)));
  }
  void TearDown() override {
    xterm_.reset();
    platform::install({});
  }
  void type(const std::string& text) {
    AppDelegate::type(text, xterm_->pid());
    ASSERT_TRUE(desktop::waitForTypingEnd(*keyboard_));
  }
  std::string waitForReceived(const std::string& text) {
    std::string held;
    waitUntil([&] { return (held = desktop::readFile(received_)) == text; });
    return held;
  }
  std::shared_ptr<x11::KeyboardEvents> keyboard_;
  std::string received_;
  std::unique_ptr<desktop::Child> xterm_;
};

TEST_F(Terminal, TypedTextArrivesAsItsBytes) {
  const std::string text = utf8(mixedText(400));
  type(text);
  EXPECT_EQ(waitForReceived(text), text);
}

// A terminal cannot tell when it has read its keys: one that reads them late must still find
// the characters the keyboard lacks bound to their codes, also when there are more of them
// than the spare codes' plain and shifted levels hold (38 under Xvfb).
TEST_F(Terminal, CharactersOffTheKeyboardArriveWhenTheTerminalReadsLate) {
  std::string all;
  for (const std::string text :
       {"ə „x“", "əʃŋːʒθðɛɔæɑɒɪʊʌɜɐɣχʁʎɲɳɾʀʔʕħʝβɸʂʐ „“‚‘…»«–—←→↑↓⇒⇔€£¥©®™°±×÷≠≤≥∞√∑"}) {
    SCOPED_TRACE(text);
    xterm_->signal(SIGSTOP);
    type(text);
    xterm_->signal(SIGCONT);
    all += text;
    EXPECT_EQ(waitForReceived(all), all);
  }
}

TEST_F(Terminal, CopyKeystrokeCopiesThePrimarySelectionWithoutInterrupting) {
  desktop::Child selection({"sh", "-c", "printf 'ausgewählt' | xclip -quiet -selection primary"});
  auto& pasteboard = platform::Pasteboard::general();
  const long before = pasteboard.changeCount();
  ASSERT_TRUE(waitUntil([] { return !desktop::shell("xclip -o -selection primary").empty(); }));

  AppDelegate::key(platform::kKeyCodeC, xterm_->pid(), platform::kCommandFlag);
  EXPECT_GT(pasteboard.changeCount(), before);
  EXPECT_EQ(pasteboard.string(), "ausgewählt");

  // Still running, and nothing but the later text reached it.
  type("weiter");
  EXPECT_EQ(waitForReceived("weiter"), "weiter");
}

// Typing cannot replace a terminal's selection: the opening string goes in at the cursor, as
// without a selection, and nothing is copied on the way.
TEST_F(Terminal, AWrapTypesTheOpeningStringAloneWithoutCopying) {
  desktop::Child selection({"sh", "-c", "printf 'Welt' | xclip -quiet -selection primary"});
  ASSERT_TRUE(waitUntil([] { return desktop::shell("xclip -o -selection primary") == "Welt"; }));
  auto delegate = AppDelegate::create();
  delegate->target = platform::Workspace::shared().frontmostApplication();
  ASSERT_TRUE(delegate->target);
  ASSERT_EQ(delegate->target->processIdentifier(), xterm_->pid());
  EXPECT_TRUE(platform::Workspace::shared().isTerminal(*delegate->target));
  auto& pasteboard = platform::Pasteboard::general();
  const long before = pasteboard.changeCount();

  delegate->wrap("„", "“");
  EXPECT_EQ(waitForReceived("„"), "„");
  EXPECT_EQ(pasteboard.changeCount(), before);
  // Still running.
  type("weiter");
  EXPECT_EQ(waitForReceived("„weiter"), "„weiter");
}

}  // namespace
