/*
 * Checks the palette window and the web view inside it: window properties, position, page loading
 * and message delivery. Most tests launch first and then read what the delegate set on the
 * simulated panel and view. Saved frames and the bundle path are put in place before launching
 * because the panel is built from them.
 */
#include "ShellFixture.h"

namespace shell_test {
namespace {

class Palette : public Shell {
 protected:
  sim::SimWebView& page() { return *sim.webView(); }
};

TEST_F(Palette, PanelFloatsWithoutActivatingAndCannotBeMinimised) {
  launch();
  ASSERT_EQ(sim.windowing->panels.size(), 1u);
  auto& p = panel();
  // The delegate's own pointer and the windowing system's only panel have to be the same object.
  EXPECT_EQ(delegate->panel.get(), &p);
  EXPECT_TRUE(p.panelClass.canBecomeKeyWindow);
  EXPECT_FALSE(p.panelClass.canBecomeMainWindow);
  // Compared for equality, so an additional flag, such as one for minimising, would fail the test.
  EXPECT_EQ(p.styleMask, platform::style::titled | platform::style::closable |
                             platform::style::resizable | platform::style::utilityWindow |
                             platform::style::nonactivatingPanel);
  EXPECT_EQ(p.backing, platform::kBackingStoreBuffered);
  EXPECT_FALSE(p.defer);
  EXPECT_EQ(p.title, "Tastova");
  EXPECT_EQ(p.level, platform::kFloatingWindowLevel);
  EXPECT_FALSE(p.hidesOnDeactivate);
  EXPECT_TRUE(p.floatingPanel);
  EXPECT_TRUE(p.becomesKeyOnlyIfNeeded);
  EXPECT_EQ(p.collectionBehavior,
            platform::collection::canJoinAllSpaces | platform::collection::fullScreenAuxiliary);
  EXPECT_EQ(p.minSize.width, 280);
  EXPECT_EQ(p.minSize.height, 320);
  // The panel holds its delegate weakly; the cast selects the base pointer for the comparison.
  EXPECT_EQ(p.delegate.lock().get(), static_cast<platform::WindowDelegate*>(delegate.get()));
  // Also the key under which the frame is saved, as the test of a saved frame below relies on.
  EXPECT_EQ(p.autosaveName, "Tastova");
}

TEST_F(Palette, FirstLaunchIsCentred) {
  launch();
  EXPECT_TRUE(panel().centered);
  EXPECT_EQ(panel().frame.width, 360);
  EXPECT_EQ(panel().frame.height, 620);
  // Half of the space left over on each axis, taken from the simulated screen so that no fixed
  // position is needed.
  EXPECT_EQ(panel().frame.x, (sim::SimWindowing::kScreenWidth - 360) / 2);
  EXPECT_EQ(panel().frame.y, (sim::SimWindowing::kScreenHeight - 620) / 2);
}

TEST_F(Palette, FrameSavedByAnEarlierRunWinsOverCentring) {
  // A frame under another name, which must not be picked up; its values differ from those expected
  // in every field.
  sim.windowing->savedFrames["Anderes"] = {1, 2, 300, 400};
  sim.windowing->savedFrames["Tastova"] = {10, 20, 500, 700};
  launch();
  EXPECT_EQ(panel().frame.x, 10);
  EXPECT_EQ(panel().frame.y, 20);
  EXPECT_EQ(panel().frame.width, 500);
  EXPECT_EQ(panel().frame.height, 700);
}

TEST_F(Palette, WebViewFillsThePanelAndLoadsThePageFromTheBundle) {
  // The path has to be set before launching, since the page's location is derived from it.
  runFrom("/opt/Tastova.app");
  launch();
  auto& view = page();
  EXPECT_EQ(delegate->web.get(), &view);
  // The view starts at the panel's initial content size of 360 by 620.
  EXPECT_EQ(view.frame.width, 360);
  EXPECT_EQ(view.frame.height, 620);
  EXPECT_EQ(view.autoresizingMask, 18u);
  EXPECT_FALSE(view.drawsBackground);
  ASSERT_EQ(panel().subviews.size(), 1u);
  EXPECT_EQ(panel().subviews[0].get(), &view);
  EXPECT_EQ(view.loadedFile, "/opt/Tastova.app/Contents/Resources/web/taskpane.html");
  // Read access covers the folder of the page and not just the page, so files beside it can be
  // loaded as well.
  EXPECT_EQ(view.readAccess, "/opt/Tastova.app/Contents/Resources/web");
  ASSERT_EQ(view.configuration.scriptMessageHandlers.size(), 1u);
  // The handler name is part of the contract with the page, whose messages must be posted to
  // exactly this name.
  EXPECT_EQ(view.configuration.scriptMessageHandlers[0].first, "tas");
}

TEST_F(Palette, IsBuiltOffScreen) {
  // Called without launch, which shows that building and showing are separate steps.
  delegate->buildPanel();
  EXPECT_FALSE(panel().visible);
}

// Without a target an insertion lands on the pasteboard, which shows whether it arrived.
TEST_F(Palette, OnlyMessagesToTasAreDelivered) {
  launch();
  EXPECT_FALSE(page().postMessage({{"text", "fremd"}}, "other"));
  // Checks that the refused message had no effect at all, before the accepted one changes the
  // pasteboard.
  EXPECT_EQ(sim.pasteboard->changeCount(), 0);
  EXPECT_TRUE(page().postMessage({{"text", "ə"}}, "tas"));
  EXPECT_EQ(sim.pasteboard->string(), "ə");
}

}  // namespace
}  // namespace shell_test
