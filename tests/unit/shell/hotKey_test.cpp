/*
 * Launches the application on the sim and drives its palette through the global hot key, the
 * status menu and reopen requests. A press only queues a toggle, so a test drains the main queue
 * before it looks for the effect. Launch brings the panel to the front once, and the tests count
 * on from there with orderFrontCount to tell a fresh show from a panel that merely stayed visible.
 */
#include "ShellFixture.h"

namespace shell_test {
namespace {

class HotKey : public Shell {
 protected:
  HotKey() { launch(); }

  // Drops every owner of the application object but a pending toggle.
  std::weak_ptr<AppDelegate> release() {
    // Taken first, as delegate is empty once it has been reset.
    std::weak_ptr<AppDelegate> weak = delegate;
    sim.application->delegate.reset();
    delegate.reset();
    return weak;
  }
};

TEST_F(HotKey, RegistersControlOptionI) {
  ASSERT_EQ(sim.hotKeys->registered.size(), 1u);
  const auto& hotKey = sim.hotKeys->registered[0];
  EXPECT_EQ(hotKey.keyCode, 34u);
  EXPECT_EQ(hotKey.modifiers, 0x1800u);
  EXPECT_EQ(hotKey.id.signature, 0x54535456u);  // 'T' 'S' 'T' 'V'
  EXPECT_EQ(hotKey.id.id, 1u);
  EXPECT_EQ(hotKey.options, 0u);
  EXPECT_NE(delegate->hotKeyRef, nullptr);
}

// Each press toggles once, after the handler has returned.
TEST_F(HotKey, PressesToggleOnceEachOnALaterTurn) {
  EXPECT_EQ(sim.hotKeys->press(), 0);
  EXPECT_TRUE(panel().visible);
  sim.drain();
  EXPECT_FALSE(panel().visible);

  // Starting hidden with a count of 1, three separate toggles show, hide and show, which makes the
  // count 3; presses merged into one toggle would leave it at 2.
  for (int press = 0; press < 3; ++press) EXPECT_EQ(sim.hotKeys->press(), 0);
  EXPECT_FALSE(panel().visible);
  EXPECT_EQ(panel().orderFrontCount, 1);
  sim.drain();
  EXPECT_TRUE(panel().visible);
  EXPECT_EQ(panel().orderFrontCount, 3);
}

// The registration is held on here, so that the press still reaches the handler.
TEST_F(HotKey, HandlerDoesNotKeepTheApplicationObjectAlive) {
  const auto registration = delegate->hotKeyRef;
  auto weak = release();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(sim.hotKeys->press(), 0);
  sim.drain();
  EXPECT_TRUE(panel().visible);
}

// The queued toggle owns the application object, so the object outlives both owners dropped by
// release() and is destroyed once the block has run.
TEST_F(HotKey, PendingToggleKeepsItUntilItRuns) {
  EXPECT_EQ(sim.hotKeys->press(), 0);
  auto weak = release();
  EXPECT_FALSE(weak.expired());
  sim.drain();
  EXPECT_FALSE(panel().visible);
  EXPECT_TRUE(weak.expired());
}

TEST_F(Shell, TakenHotKeyLeavesTheMenuAndReopenWorking) {
  // Set before launch(), which registers the key. The HotKey fixture launches in its constructor,
  // too early for this, so the test uses Shell.
  sim.hotKeys->registrationFails = true;
  launch();
  EXPECT_EQ(delegate->hotKeyRef, nullptr);
  EXPECT_TRUE(panel().visible);
  EXPECT_FALSE(sim.hotKeys->press().has_value());
  ASSERT_TRUE(sim.chooseMenuItem(statusMenu(), "Palette ein-/ausblenden  ⌃⌥I"));
  EXPECT_FALSE(panel().visible);
  EXPECT_TRUE(sim.application->reopen(false));
  EXPECT_TRUE(panel().visible);
}

TEST_F(HotKey, ShowPanelNeverHides) {
  delegate->showPanel();
  EXPECT_TRUE(panel().visible);
  EXPECT_EQ(panel().orderFrontCount, 2);
  panel().orderOut();
  delegate->showPanel();
  EXPECT_TRUE(panel().visible);
}

struct ReopenCase {
  const char* name;
  bool visible, hasVisibleWindows;
};

class Reopen : public ShellTable<ReopenCase> {};

TEST_P(Reopen, AlwaysShowsThePalette) {
  launch();
  if (!GetParam().visible) panel().orderOut();
  EXPECT_TRUE(sim.application->reopen(GetParam().hasVisibleWindows));
  EXPECT_TRUE(panel().visible);
  // One from launch and one from the reopen, whether or not the panel was already visible.
  EXPECT_EQ(panel().orderFrontCount, 2);
}

INSTANTIATE_TEST_SUITE_P(States, Reopen,
                         ::testing::Values(ReopenCase{"Hidden", false, false},
                                           ReopenCase{"HiddenWindowsReported", false, true},
                                           ReopenCase{"Visible", true, true},
                                           ReopenCase{"VisibleNoneReported", true, false}),
                         CaseName{});

// A relocating instance has no palette; the visibility operations then do nothing.
TEST_F(Shell, WithoutPaletteVisibilityOperationsDoNothing) {
  delegate->togglePanel();
  delegate->showPanel();
  EXPECT_TRUE(delegate->applicationShouldHandleReopen(false));
  EXPECT_TRUE(sim.windowing->panels.empty());
}

}  // namespace
}  // namespace shell_test
