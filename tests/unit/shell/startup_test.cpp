/*
 * Checks what startup puts in place, in which order, and when command line switches run. Progress
 * condenses the state of the sim and the application into one comparable value, and the ordering
 * test replaces sim services with versions that record a Progress at each watched call. The
 * relocation tests compare it with the empty state, while the alert is up or after the application
 * has relocated. The switch tests move the virtual clock to either side of the delay and then read
 * the posted key events.
 */
#include <algorithm>
#include <functional>
#include <utility>

#include "ShellFixture.h"

namespace shell_test {
namespace {

// What startup has put in place so far.
struct Progress {
  bool target, mainMenu, panel, statusItem, hotKey, panelShown, updateChecks;
  int prompts;
  bool operator==(const Progress&) const = default;
};

class Startup : public Shell {
 protected:
  // updateChecks only means that something is pending on the main queue, whatever it is, and
  // panelShown is false while there is no panel.
  Progress progress() const {
    return {delegate->target != nullptr,
            sim.application->mainMenu != nullptr,
            sim.panel() != nullptr,
            sim.statusItem() != nullptr,
            !sim.hotKeys->registered.empty(),
            sim.panel() && sim.panel()->visible,
            sim.mainQueue->pendingCount() > 0,
            sim.accessibility->prompts};
  }

  std::shared_ptr<sim::SimRunningApplication> terminal = sim.workspace->launch("com.example.term");
};

constexpr Progress kNothing{false, false, false, false, false, false, false, 0};
constexpr Progress kEverything{true, true, true, true, true, true, true, 1};

TEST_F(Startup, PutsEverythingInPlaceWithThePaletteOnScreen) {
  sim.workspace->activate(terminal);
  launch();
  EXPECT_EQ(progress(), kEverything);
  EXPECT_EQ(delegate->target, terminal);
  EXPECT_EQ(delegate->panel.get(), sim.panel());
  EXPECT_EQ(delegate->statusItem.get(), sim.statusItem());
  EXPECT_NE(delegate->hotKeyRef, nullptr);
  EXPECT_TRUE(sim.alerts->shown.empty());
  sim.advance(8);
  EXPECT_EQ(sim.urlSession->dataRequests.size(), 1u);  // the first update check
}

// Sim services that note how far startup has come each time the application calls on them.
using Snapshot = std::function<void(const char* call)>;

// Like the watchers below, it takes the snapshot before it forwards the call, so the recorded
// progress leaves out what the call itself brings about. snapshot has to be set before the first
// call, since calling an empty std::function throws.
struct WatchedApplication : sim::SimApplication {
  void setMainMenu(std::shared_ptr<platform::Menu> menu) override {
    snapshot("main menu");
    SimApplication::setMainMenu(std::move(menu));
  }
  Snapshot snapshot;
};

struct WatchedWindowing : sim::SimWindowing {
  std::shared_ptr<platform::Panel> createPanel(const platform::PanelClass& panelClass,
                                               platform::Rect contentRect, unsigned styleMask,
                                               int backing, bool defer) override {
    snapshot("panel");
    return SimWindowing::createPanel(panelClass, contentRect, styleMask, backing, defer);
  }
  Snapshot snapshot;
};

struct WatchedStatusBar : sim::SimStatusBar {
  std::shared_ptr<platform::StatusItem> statusItem(double length) override {
    snapshot("status item");
    return SimStatusBar::statusItem(length);
  }
  Snapshot snapshot;
};

struct WatchedHotKeys : sim::SimHotKeys {
  std::shared_ptr<platform::HotKeyRef> registerHotKey(std::uint32_t keyCode,
                                                      std::uint32_t modifiers,
                                                      platform::HotKeyID id,
                                                      std::uint32_t options) override {
    snapshot("hot key");
    return SimHotKeys::registerHotKey(keyCode, modifiers, id, options);
  }
  Snapshot snapshot;
};

struct WatchedAccessibility : sim::SimAccessibility {
  bool isProcessTrustedWithPrompt() override {
    snapshot("prompt");
    return SimAccessibility::isProcessTrustedWithPrompt();
  }
  Snapshot snapshot;
};

struct WatchedMainQueue : sim::SimMainQueue {
  // Only every() is watched; blocks queued in other ways go unrecorded but still count as pending.
  platform::RegistrationHandle every(double seconds, Block block) override {
    snapshot("repeating check");
    return SimMainQueue::every(seconds, std::move(block));
  }
  Snapshot snapshot;
};

class StartupOrder : public Startup {
 protected:
  StartupOrder() {
    watch<WatchedApplication>(sim.application);
    watch<WatchedWindowing>(sim.windowing);
    watch<WatchedStatusBar>(sim.statusBar);
    watch<WatchedHotKeys>(sim.hotKeys);
    watch<WatchedAccessibility>(sim.accessibility);
    watch<WatchedMainQueue>(sim.mainQueue);
    // Comes after all six replacements. The workspace is not among them, so terminal, which the
    // base class launched before this constructor ran, still belongs to the workspace in use.
    sim.install();
  }

  // Puts a watched service in place of the sim's own, for the test and the application.
  template <class Watched, class Simulated>
  void watch(std::shared_ptr<Simulated>& simulated) {
    auto watched = std::make_shared<Watched>();
    watched->snapshot = [this](const char* call) { taken.emplace_back(call, progress()); };
    simulated = watched;
  }

  std::vector<std::pair<std::string, Progress>> taken;
};

// Target, main menu, panel, status item, hot key, palette on screen, update checks, prompt.
TEST_F(StartupOrder, IsFixed) {
  sim.workspace->activate(terminal);
  // Empties the queue first: a block left over from before the launch would read as an update
  // check in the early snapshots.
  sim.drain();
  launch();
  // Each row shows the state just before its call: at "panel" the main menu is there and the panel
  // is not. At "repeating check" updateChecks is already true, because another block is pending by
  // then, and at "prompt" the count is still 0.
  const std::vector<std::pair<std::string, Progress>> expected{
      {"main menu", {true, false, false, false, false, false, false, 0}},
      {"panel", {true, true, false, false, false, false, false, 0}},
      {"status item", {true, true, true, false, false, false, false, 0}},
      {"hot key", {true, true, true, true, false, false, false, 0}},
      {"repeating check", {true, true, true, true, true, true, true, 0}},
      {"prompt", {true, true, true, true, true, true, true, 0}}};
  EXPECT_EQ(taken, expected);
}

TEST_F(Startup, OffersRelocationBeforeAnythingElse) {
  sim.workspace->activate(terminal);
  sim.drain();
  runFrom("/Volumes/Tastova/Tastova.app");
  std::vector<Progress> whileAsked;
  // Runs while the alert is up, inside launch(), so both this and the answer have to be set
  // beforehand. The second button declines the offer, and startup then goes on to the full state.
  sim.alerts->whileShown = [&](const platform::Alert&) { whileAsked.push_back(progress()); };
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  launch();
  EXPECT_EQ(whileAsked, std::vector<Progress>{kNothing});
  EXPECT_EQ(progress(), kEverything);
}

TEST_F(Startup, RelocatingBuildsNothingAndHandlesNoSwitches) {
  sim.workspace->activate(terminal);
  sim.drain();
  runFrom("/Volumes/Tastova/Tastova.app");
  launch({"--wrap", "--type", "x"});
  ASSERT_EQ(sim.workspace->openApplicationRequests.size(), 1u);
  EXPECT_EQ(progress(), kNothing);
  EXPECT_EQ(sim.mainQueue->pendingCount(), 0u);
  // Far beyond the 1.5 s delay of the switches and the 8 s of the first update check, so anything
  // scheduled in spite of the relocation would show by now.
  sim.advance(60);
  EXPECT_TRUE(sim.keyboard->posted.empty());
  EXPECT_TRUE(sim.urlSession->dataRequests.empty());
  EXPECT_EQ(sim.pasteboard->changeCount(), 0);
}

struct SwitchCase {
  const char* name;
  std::vector<std::string> switches;
  bool types;         // an insertion is scheduled
  long wraps;         // wraps scheduled: each sends Command+C first
  std::string typed;  // what the target receives as text
  std::string said;   // the system log's line about the switches, if any
};

class Switches : public ShellTable<SwitchCase> {
 protected:
  // Runs them 1.5 s after `start`, as startup does.
  void expectRunAfterwards(const std::function<void()>& start) {
    // Made active before start(), so that it is the target. This activation leaves activationCount
    // at 0, so the counts below are hand-overs by the application.
    auto editor = sim.workspace->launch("com.example.editor");
    sim.workspace->activate(editor);
    start();
    // The two steps bracket the delay: nothing may happen just before 1.5 s, and every action has
    // begun once it is reached. With both an insertion and a wrap that makes 1 + 1 = 2
    // activations.
    sim.advance(1.49);
    EXPECT_EQ(editor->activationCount, 0);
    sim.advance(0.01);
    // Each scheduled action hands over to the target as it starts.
    EXPECT_EQ(editor->activationCount, GetParam().wraps + (GetParam().types ? 1 : 0));
    sim.advance(0.3);
    const auto& posted = sim.keyboard->posted;
    EXPECT_EQ(sim.keyboard->typedText(editor->processIdentifier()), GetParam().typed);
    EXPECT_EQ(std::count_if(posted.begin(), posted.end(),
                            [](const sim::PostedEvent& event) {
                              return event.keyDown && event.code == platform::kKeyCodeC &&
                                     event.flags == platform::kCommandFlag;
                            }),
              GetParam().wraps);
    const auto lines = sim.systemLog->lines();
    EXPECT_EQ(lines, GetParam().said.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{GetParam().said});
  }
};

// Switches run 1.5 s after startup; a wrap with nothing selected types its opening string.
TEST_P(Switches, RunOneAndAHalfSecondsAfterStartup) {
  expectRunAfterwards([this] { launch(GetParam().switches); });
}

// A later launch hands its command line to the running instance, which runs its switches as
// its own and shows the palette as for any later launch.
TEST_P(Switches, OfALaterLaunchRunInTheRunningInstance) {
  launch();
  // Leaves the first startup's own 1.5 s behind. The palette is then hidden, so that its being
  // visible at the end is due to the later launch.
  sim.advance(2);
  sim.panel()->orderOut();
  // The first element is the program's path; the switches come after it.
  std::vector<std::string> commandLine = {"/usr/bin/tastova"};
  commandLine.insert(commandLine.end(), GetParam().switches.begin(), GetParam().switches.end());
  expectRunAfterwards([&] { sim.application->launchAgain(commandLine); });
  EXPECT_TRUE(sim.panel()->visible);
}

// The word after --type is its text even when it looks like a switch, yet it still counts as one:
// "--type --wrap" types "--wrap" and then "[". Of two --type the first counts, and one without a
// following word does nothing. TypeControls drops U+001B twice and U+007F, U+009B and U+0001 once
// each, 2 + 1 + 1 + 1 = 5, listed in order of first appearance. Its literal is split before "d"
// because the hex escape would otherwise take that letter as a digit.
INSTANTIATE_TEST_SUITE_P(
    Launch, Switches,
    ::testing::Values(SwitchCase{"None", {}, false, 0, "", ""},
                      SwitchCase{"Type", {"--type", "hallo"}, true, 0, "hallo", ""},
                      SwitchCase{"TypeLast", {"--type"}, false, 0, "", ""},
                      SwitchCase{
                          "TypeTakesWrapAsText", {"--type", "--wrap"}, true, 1, "--wrap[", ""},
                      SwitchCase{"TypeTwice", {"--type", "a", "--type", "b"}, true, 0, "a", ""},
                      // Tab, line feed and carriage return are typed; other C0 and C1
                      // controls, and DEL, have no key and are left out, with a word.
                      SwitchCase{"TypeControls",
                                 {"--type",
                                  "a\x1b[1m\tb\x7f\nc\xc2\x9b\r\x01\x1b"
                                  "d"},
                                 true,
                                 0,
                                 "a[1m\tb\nc\rd",
                                 "Tastova: --type lässt 5 Steuerzeichen aus: U+001B (2-mal), "
                                 "U+007F, U+009B, U+0001."},
                      SwitchCase{"TypeOnlyControls",
                                 {"--type", "\x07"},
                                 false,
                                 0,
                                 "",
                                 "Tastova: --type lässt 1 Steuerzeichen aus: U+0007."},
                      SwitchCase{"Wrap", {"--wrap"}, false, 1, "[", ""},
                      SwitchCase{"WrapAndType", {"--wrap", "--type", "x"}, true, 1, "x[", ""},
                      SwitchCase{"CaseSensitive", {"--TYPE", "x", "--Wrap"}, false, 0, "", ""}),
    CaseName{});

}  // namespace
}  // namespace shell_test
