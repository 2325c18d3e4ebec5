// A terminal as the target: typed text arrives as its bytes, and the copy keystroke of a
// wrap copies the PRIMARY selection instead of interrupting the program in the terminal.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <filesystem>

#include "AppDelegate.h"
#include "Desktop.h"
#include "MixedText.h"
#include "posix/Posix.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"
#include "x11/Workspace.h"

namespace {

using desktop::waitUntil;

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services services;
    services.pasteboard = x11::makePasteboard();
    services.keyboardEvents = x11::makeKeyboardEvents(services.pasteboard, posix::makeSystemLog());
    services.workspace = x11::makeWorkspace({});
    platform::install(std::move(services));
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
    waitUntil([] { return !g_main_context_pending(nullptr); });
  }
  std::string waitForReceived(const std::string& text) {
    std::string held;
    waitUntil([&] { return (held = desktop::readFile(received_)) == text; });
    return held;
  }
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

}  // namespace
