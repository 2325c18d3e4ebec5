// A wrap of the word selected in a real GTK field while something happens in the wrap's
// window (another program copies, the field stops answering): the word is never lost, from
// the field or from the clipboard.
#include <gtest/gtest.h>
#include <signal.h>

#include "AppDelegate.h"
#include "Desktop.h"
#include "TypingEnd.h"
#include "X11Bridge.h"

namespace {

using desktop::shell;
using desktop::waitUntil;

class Wrap : public ::testing::Test {
 protected:
  void SetUp() override {
    keyboard_ = desktop::installX11Bridge();
    dir_ = desktop::temporaryDirectory();
    field_ = std::make_unique<desktop::TargetField>();
    ASSERT_TRUE(AppDelegate::type("Wort", field_->pid()));
    ASSERT_EQ(field_->waitFor("Wort"), "Wort");
    shell("xdotool key --clearmodifiers ctrl+a");
    user_ = xclipCopy("vorher");
    delegate_->target = platform::Workspace::shared().frontmostApplication();
    ASSERT_TRUE(delegate_->target);
    ASSERT_EQ(delegate_->target->processIdentifier(), field_->pid());
    EXPECT_FALSE(platform::Workspace::shared().isTerminal(*delegate_->target));
  }
  void TearDown() override {
    field_.reset();
    platform::install({});
  }

  // Starts the wrap and turns the main loop until the field has copied the word; from then
  // on the loop stands still, and with it the wrap. False when the wrap was over by then.
  bool wrapUntilTheFieldCopied() {
    delegate_->wrap("[", "]");
    EXPECT_TRUE(waitUntil([] { return clipboard() == "Wort"; }));
    return delegate_->wrapping;
  }
  // Until what the wrap typed, if anything, has gone out.
  void finishWrap() {
    ASSERT_TRUE(waitUntil([&] { return !delegate_->wrapping; }));
    ASSERT_TRUE(desktop::waitForTypingEnd(*keyboard_));
  }
  // What the field holds once whatever the wrap typed has arrived: a mark typed at the end of
  // the line comes after it. `expected` is the field's text before the mark.
  std::string heldAfterTheWrap(const std::string& expected) {
    shell("xdotool key --clearmodifiers End type '!'");
    return field_->waitFor(expected + "!", std::chrono::seconds(2));
  }

  // Another program's copy, xclip serving a file in the foreground, while the main loop
  // stands still.
  std::unique_ptr<desktop::Child> xclipCopy(const std::string& text) {
    desktop::writeFile(dir_ + "/" + text, text);
    auto owner = std::make_unique<desktop::Child>(std::vector<std::string>{
        "xclip", "-quiet", "-selection", "clipboard", "-i", dir_ + "/" + text});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (clipboard() != text && std::chrono::steady_clock::now() < end) {
    }
    EXPECT_EQ(clipboard(), text);
    return owner;
  }
  static std::string clipboard() { return shell("xclip -o -selection clipboard 2>/dev/null"); }

  std::shared_ptr<x11::KeyboardEvents> keyboard_;
  std::string dir_;
  std::unique_ptr<desktop::TargetField> field_;
  std::unique_ptr<desktop::Child> user_;
  std::shared_ptr<AppDelegate> delegate_ = AppDelegate::create();
};

TEST_F(Wrap, AForeignCopyInTheWindowLeavesTheSelectedWordAndTheOtherCopy) {
  const bool inTheWindow = wrapUntilTheFieldCopied();
  auto intruder = xclipCopy("intruder");
  finishWrap();

  // A copy slower than the wrap's wait was no foreign copy in its window: it is wrapped.
  const std::string expected = inTheWindow ? "Wort" : "[Wort]";
  EXPECT_EQ(heldAfterTheWrap(expected), expected + "!");
  EXPECT_EQ(clipboard(), "intruder");
}

// The field owns the copy of the word but stops answering before it hands the text over.
TEST_F(Wrap, AFieldTooSlowToHandItsCopyOverKeepsTheWordAndTheClipboard) {
  const bool inTheWindow = wrapUntilTheFieldCopied();
  kill(field_->pid(), SIGSTOP);
  finishWrap();
  kill(field_->pid(), SIGCONT);

  const std::string expected = inTheWindow ? "Wort" : "[Wort]";
  EXPECT_EQ(heldAfterTheWrap(expected), expected + "!");
  EXPECT_EQ(desktop::shellPumping("xclip -o -selection clipboard"), "vorher");
}

}  // namespace
