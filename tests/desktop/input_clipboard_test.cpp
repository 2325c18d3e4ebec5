// The CLIPBOARD selection layer against real owners and readers: a GTK application with
// several targets, xclip, and an owner that stops answering.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

#include "Desktop.h"
#include "gtk/Input.h"

namespace {

using desktop::Child;
using desktop::shellPumping;

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    pasteboard_ = gtk::makePasteboard();
    dir_ = desktop::temporaryDirectory();
  }
  std::string file(const std::string& name, const std::string& bytes) {
    desktop::writeFile(dir_ + "/" + name, bytes);
    return dir_ + "/" + name;
  }
  // An owner that serves the file, in the foreground so that it can be stopped.
  std::unique_ptr<Child> xclipOwner(const std::string& bytes) {
    auto owner = std::make_unique<Child>(std::vector<std::string>{
        "xclip", "-quiet", "-selection", "clipboard", "-i", file("xclip", bytes)});
    const long before = pasteboard_->changeCount();
    desktop::waitUntil([&] { return pasteboard_->changeCount() > before; });
    return owner;
  }
  std::shared_ptr<platform::Pasteboard> pasteboard_;
  std::string dir_;
};

TEST_F(Clipboard, SnapshotOfSeveralTargetsIsRestoredByteForByte) {
  const std::string html = "<b>fett</b> „Zitat“", text = "fett „Zitat“";
  std::string binary(1 << 20, '\0');  // big enough for an incremental transfer
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7 % 251);
  const long before = pasteboard_->changeCount();
  Child owner({std::getenv("INPUT_OWNER"), "text/html=" + file("html", html),
               "UTF8_STRING=" + file("text", text), "application/x-blob=" + file("bin", binary)});
  ASSERT_TRUE(desktop::waitUntil([&] { return pasteboard_->changeCount() > before; }));

  auto items = pasteboard_->items();
  ASSERT_EQ(items.size(), 1u);
  platform::PasteboardItemData snapshot;
  for (const auto& type : items[0]->types())
    if (auto bytes = items[0]->dataForType(type)) snapshot.emplace_back(type, *bytes);
  EXPECT_EQ(items[0]->dataForType("text/html"), html);
  EXPECT_EQ(items[0]->dataForType("UTF8_STRING"), text);
  EXPECT_EQ(items[0]->dataForType("application/x-blob"), binary);
  for (const auto& [type, bytes] : snapshot) EXPECT_NE(type, "TARGETS");

  pasteboard_->setString("copied selection");
  ASSERT_EQ(pasteboard_->string(), "copied selection");
  pasteboard_->clearContents();
  ASSERT_TRUE(pasteboard_->writeItems({snapshot}));

  for (const auto& [type, bytes] : snapshot)
    EXPECT_EQ(shellPumping("xclip -selection clipboard -o -t " + type), bytes) << type;
  const std::string targets = shellPumping("xclip -selection clipboard -o -t TARGETS");
  for (const auto& [type, bytes] : snapshot) EXPECT_NE(targets.find(type), std::string::npos);
}

TEST_F(Clipboard, ChangeCountRisesWithEveryChangeOfOwner) {
  const long start = pasteboard_->changeCount();
  auto owner = xclipOwner("von xclip");
  const long afterOwner = pasteboard_->changeCount();
  EXPECT_GT(afterOwner, start);
  EXPECT_EQ(pasteboard_->string(), "von xclip");

  EXPECT_TRUE(pasteboard_->setString("eigener Text"));
  const long afterOwn = pasteboard_->changeCount();
  EXPECT_GT(afterOwn, afterOwner);
  EXPECT_EQ(shellPumping("xclip -selection clipboard -o"), "eigener Text");

  EXPECT_GT(pasteboard_->clearContents(), afterOwn);
  EXPECT_TRUE(pasteboard_->items().empty());
  EXPECT_EQ(pasteboard_->string(), std::nullopt);
}

TEST_F(Clipboard, OwnerIsTheProcessThatMadeTheContents) {
  pasteboard_->clearContents();
  EXPECT_EQ(pasteboard_->ownerPid(), std::nullopt);

  auto xclip = xclipOwner("von xclip");
  EXPECT_EQ(pasteboard_->ownerPid(), xclip->pid());
  // A toolkit's owner window is never mapped and carries no _NET_WM_PID.
  const long before = pasteboard_->changeCount();
  Child gtkOwner({std::getenv("INPUT_OWNER"), "UTF8_STRING=" + file("text", "von GTK")});
  ASSERT_TRUE(desktop::waitUntil([&] { return pasteboard_->changeCount() > before; }));
  EXPECT_EQ(pasteboard_->ownerPid(), gtkOwner.pid());

  pasteboard_->setString("eigener Text");
  EXPECT_EQ(pasteboard_->ownerPid(), getpid());
  pasteboard_->clearContents();
  EXPECT_EQ(pasteboard_->ownerPid(), std::nullopt);
}

TEST_F(Clipboard, AnOwnerThatStopsAnsweringDoesNotHangReading) {
  auto owner = xclipOwner("bald still");
  owner->signal(SIGSTOP);
  const auto start = std::chrono::steady_clock::now();
  auto items = pasteboard_->items();
  auto text = pasteboard_->string();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(items.empty() || items[0]->dataForType("UTF8_STRING") == std::nullopt);
  EXPECT_EQ(text, std::nullopt);
  EXPECT_LT(waited, std::chrono::seconds(10));
}

}  // namespace
