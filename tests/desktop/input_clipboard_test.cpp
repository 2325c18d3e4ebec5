// The CLIPBOARD selection layer against real owners and readers: a GTK application with
// several targets, xclip, owners that stop answering or make their readers wait, and readers
// that stop reading.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "Desktop.h"
#include "Requestor.h"
#include "x11/Pasteboard.h"

namespace {

using desktop::Child;
using desktop::shellPumping;

// Puts one pasteboard object up against other processes that own or read the CLIPBOARD, with a
// fresh pasteboard and temporary folder for each test. A new owner is noticed by its effect on
// changeCount(): a test takes the count, starts the owner and waits for the count to rise before
// it reads. In the other direction the test process is itself the owner, so a reader has to run
// under shellPumping or next to a waitUntil, where the pasteboard can answer while the reader
// waits.
class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    pasteboard_ = x11::makePasteboard();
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
  // The pattern repeats every 251 bytes, which fits no power of two, so a chunk lost, doubled or
  // swapped shifts it and the comparison fails. It also holds zero bytes (i = 0, 251, ...), which
  // would cut short anything handled as a C string; i = 36 gives 252 % 251 = 1.
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7 % 251);
  const long before = pasteboard_->changeCount();
  Child owner({std::getenv("INPUT_OWNER"), "text/html=" + file("html", html),
               "UTF8_STRING=" + file("text", text), "application/x-blob=" + file("bin", binary)});
  ASSERT_TRUE(desktop::waitUntil([&] { return pasteboard_->changeCount() > before; }));

  auto items = pasteboard_->items();
  ASSERT_EQ(items.size(), 1u);
  platform::PasteboardItemData snapshot;
  // Kept in the order the item lists its types; a type whose data cannot be had is left out rather
  // than stored empty.
  for (const auto& type : items[0]->types())
    if (auto bytes = items[0]->dataForType(type)) snapshot.emplace_back(type, *bytes);
  EXPECT_EQ(items[0]->dataForType("text/html"), html);
  EXPECT_EQ(items[0]->dataForType("UTF8_STRING"), text);
  EXPECT_EQ(items[0]->dataForType("application/x-blob"), binary);
  // TARGETS is how a selection lists its formats, not content. In the snapshot it would be written
  // back below as if it were data.
  for (const auto& [type, bytes] : snapshot) EXPECT_NE(type, "TARGETS");

  // Takes the clipboard away from the GTK owner, so that what is read after the restore can only
  // come from the snapshot.
  pasteboard_->setString("copied selection");
  ASSERT_EQ(pasteboard_->string(), "copied selection");
  pasteboard_->clearContents();
  ASSERT_TRUE(pasteboard_->writeItems({snapshot}));

  for (const auto& [type, bytes] : snapshot)
    EXPECT_EQ(shellPumping("xclip -selection clipboard -o -t " + type), bytes) << type;
  const std::string targets = shellPumping("xclip -selection clipboard -o -t TARGETS");
  for (const auto& [type, bytes] : snapshot) EXPECT_NE(targets.find(type), std::string::npos);
}

TEST_F(Clipboard, ItemTooBigForOneRequestIsServedIncrementallyToEveryReader) {
  std::string blob(20 << 20, '\0');
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>(i * 13 % 253);
  ASSERT_TRUE(pasteboard_->writeItems({{{"application/x-blob", blob}, {"UTF8_STRING", "klein"}}}));

  // One reader never takes a chunk, another leaves after the first.
  desktop::Requestor stalled;
  auto gone = std::make_unique<desktop::Requestor>();
  stalled.request("application/x-blob");
  gone->request("application/x-blob");
  // INCR is the reply that announces a transfer in chunks; the data itself follows only as the
  // reader takes each piece. Both readers must have got this far before one of them leaves.
  ASSERT_TRUE(desktop::waitUntil(
      [&] { return stalled.answerType() == "INCR" && gone->answerType() == "INCR"; }));
  EXPECT_TRUE(stalled.followed());
  gone->take();
  // The first chunk carries the real type in place of INCR, which shows that the transfer is under
  // way when the reader is destroyed.
  ASSERT_TRUE(desktop::waitUntil([&] { return gone->answerType() == "application/x-blob"; }));
  gone.reset();

  const std::string written = file("blob", blob), first = dir_ + "/first",
                    second = dir_ + "/second";
  // The two readers overlap, so each needs its own place in the blob. The final wait holds the
  // shell until the background reader is done too; without it cmp could meet a half-written file.
  shellPumping("xclip -selection clipboard -o -t application/x-blob >" + first +
               " & xclip -selection clipboard -o -t application/x-blob >" + second + "; wait");
  // cmp prints nothing for equal files and fails for different ones, so the output is exactly
  // "same" only if every byte matches.
  for (const auto& read : {first, second})
    EXPECT_EQ(desktop::shell("cmp " + written + " " + read + " && echo same"), "same\n");
  EXPECT_EQ(shellPumping("xclip -selection clipboard -o -t UTF8_STRING"), "klein");

  // The stalled transfer is given up in the end.
  EXPECT_TRUE(desktop::waitUntil([&] { return !stalled.followed(); }));
}

// The owner answers text/plain at once; its other targets come too slowly, without end or too big.
TEST_F(Clipboard, ReadingLeavesOutWhatAStubbornOwnerDoesNotGiveInTimeOrInBounds) {
  const struct {
    std::vector<std::string> arguments;
    std::size_t types;
  } owners[] = {{{"slow", "60"}, 61}, {{"endless"}, 2}, {{"huge"}, 2}};
  for (const auto& stubborn : owners) {
    SCOPED_TRACE(stubborn.arguments[0]);
    std::vector<std::string> argv{std::getenv("INPUT_STUBBORN")};
    argv.insert(argv.end(), stubborn.arguments.begin(), stubborn.arguments.end());
    const long before = pasteboard_->changeCount();
    Child owner(argv);
    ASSERT_TRUE(desktop::waitUntil([&] { return pasteboard_->changeCount() > before; }));

    auto items = pasteboard_->items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->types().size(), stubborn.types);
    EXPECT_EQ(items[0]->dataForType("text/plain"), "schnell");
    // What did not fit is named, so that a wrap can say what it could not put back.
    std::vector<std::string> leftOut;
    for (const auto& type : items[0]->types()) {
      EXPECT_EQ(items[0]->dataForType(type) != std::nullopt, type == "text/plain") << type;
      if (type != "text/plain") leftOut.push_back(type);
    }
    EXPECT_EQ(items[0]->typesLeftOut(), leftOut);
    EXPECT_EQ(pasteboard_->string(), std::nullopt);

    // Served from the main loop again right after.
    ASSERT_TRUE(pasteboard_->setString("danach"));
    EXPECT_EQ(shellPumping("xclip -selection clipboard -o"), "danach");
  }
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

  // clearContents returns the count after clearing, and clearing has to count as a change like any
  // other.
  EXPECT_GT(pasteboard_->clearContents(), afterOwn);
  EXPECT_TRUE(pasteboard_->items().empty());
  EXPECT_EQ(pasteboard_->string(), std::nullopt);
}

TEST_F(Clipboard, OwnerIsTheProcessThatMadeTheContents) {
  pasteboard_->clearContents();
  EXPECT_EQ(pasteboard_->ownerPid(), std::nullopt);

  auto xclip = xclipOwner("von xclip");
  // The pids agree because -quiet keeps xclip in the foreground; otherwise it would fork and the
  // owner would be a process other than the child started here.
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
  // A stopped process keeps its X connection and with it the selection, so it remains the owner
  // but answers no request. Killing it would test something else, since the server then drops the
  // ownership.
  owner->signal(SIGSTOP);
  const auto start = std::chrono::steady_clock::now();
  auto items = pasteboard_->items();
  auto text = pasteboard_->string();
  const auto waited = std::chrono::steady_clock::now() - start;
  // Two outcomes are fine: no item at all, or an item without its text.
  EXPECT_TRUE(items.empty() || items[0]->dataForType("UTF8_STRING") == std::nullopt);
  EXPECT_EQ(text, std::nullopt);
  // The limit covers items() and string() together, so the time each spends on a silent owner adds
  // up against it.
  EXPECT_LT(waited, std::chrono::seconds(10));
}

}  // namespace
