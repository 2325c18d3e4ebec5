/*
 * Compares the status menu and the main menu with their expected entries, then chooses items and
 * observes the effect. Menus are flattened into Entry values, so one comparison covers order,
 * titles, actions, keys, targets and enabled state. Choices go through sim.chooseMenuItem, except
 * where a test calls perform directly to pass an action that the menu does not offer.
 */
#include "ShellFixture.h"

namespace shell_test {
namespace {

// One menu entry as a user and the layer that draws it see it.
struct Entry {
  std::string title, action, key;
  // True when the item's target is the application object; quit and the editing commands have a
  // different target or none.
  bool targeted = false;
  bool separator = false;
  bool enabled = true;
  // Lets EXPECT_EQ compare whole vectors; a field added to Entry is compared without further work.
  bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Entry.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Entry& entry, std::ostream* out) {
  *out << (entry.separator ? "---" : "\"" + entry.title + "\" " + entry.action + " " + entry.key)
       << (entry.targeted ? " →delegate" : "") << (entry.enabled ? "" : " disabled");
}

const Entry kSeparator{"", "", "", false, true};

class Menus : public Shell {
 protected:
  // Lists one level only; a submenu has to be passed in separately.
  std::vector<Entry> entries(const platform::Menu& menu) const {
    std::vector<Entry> result;
    for (const auto& item : menu.items)
      result.push_back({item->title, item->action, item->keyEquivalent, isMe(item->target),
                        item->isSeparator, item->enabled});
    return result;
  }
};

TEST_F(Menus, StatusItemShowsTheSchwaAndItsMenu) {
  // The version switch fixes the text of the version item, so the expected list does not depend on
  // the simulated bundle.
  launch({"--als-version", "1.4.2"});
  auto* item = sim.statusItem();
  EXPECT_EQ(item->length, platform::kVariableStatusItemLength);
  // The cast is valid because the simulated status bar creates the button; the title font can be
  // read only from the simulated type.
  auto& button = static_cast<sim::SimStatusBarButton&>(*item->button());
  // The two bytes are the UTF-8 form of ə.
  EXPECT_EQ(button.title(), "\xC9\x99");
  EXPECT_EQ(button.fontSize, 15);
  EXPECT_EQ(button.fontWeight, platform::FontWeight::medium);
  EXPECT_EQ(button.toolTip, "Tastova (⌃⌥I)");
  // The first three fields are title, action and key, then targeted, separator and enabled. The
  // version entry is the only disabled one and has no action; the quit entry is not aimed at the
  // delegate.
  EXPECT_EQ(entries(statusMenu()),
            (std::vector<Entry>{
                {"Palette ein-/ausblenden  ⌃⌥I", "togglePanel", "", true},
                kSeparator,
                {"Bei Anmeldung starten", "toggleLogin:", "", true},
                {"Bedienungshilfen öffnen …", "openAccessibility", "", true},
                kSeparator,
                {"Nach Updates suchen …", "checkForUpdatesManually", "", true},
                {"Version 1.4.2", "", "", false, false, false},
                kSeparator,
                {"Tastova beenden", "terminate:", "q"},
            }));
  EXPECT_TRUE(statusMenu().title.empty());
}

TEST_F(Menus, StatusItemWithoutButtonStillGetsItsMenu) {
  // Must be set before launching, as the status item is created during the start.
  sim.statusBar->itemsHaveButtons = false;
  launch();
  ASSERT_NE(sim.statusItem()->menu, nullptr);
  // Six titled items and three separators, the same number as with a button.
  EXPECT_EQ(statusMenu().items.size(), 9u);
}

TEST_F(Menus, MainMenuQuitsAndEditsThePage) {
  launch();
  const auto& mainMenu = *sim.application->mainMenu;
  // The first top-level entry has an empty title; the quit command sits in its submenu.
  EXPECT_EQ(entries(mainMenu), (std::vector<Entry>{{"", "", ""}, {"Bearbeiten", "", ""}}));
  // Both submenus are dereferenced below, hence ASSERT.
  ASSERT_NE(mainMenu.items[0]->submenu, nullptr);
  ASSERT_NE(mainMenu.items[1]->submenu, nullptr);
  EXPECT_EQ(entries(*mainMenu.items[0]->submenu),
            (std::vector<Entry>{{"Tastova beenden", "terminate:", "q"}}));
  EXPECT_EQ(mainMenu.items[1]->submenu->title, "Bearbeiten");
  // None of these is targeted at the delegate, so the editing commands are not its to perform.
  EXPECT_EQ(entries(*mainMenu.items[1]->submenu), (std::vector<Entry>{
                                                      {"Widerrufen", "undo:", "z"},
                                                      kSeparator,
                                                      {"Ausschneiden", "cut:", "x"},
                                                      {"Kopieren", "copy:", "c"},
                                                      {"Einsetzen", "paste:", "v"},
                                                      {"Alles auswählen", "selectAll:", "a"},
                                                  }));
}

TEST_F(Menus, PaletteItemTogglesAndQuitItemsQuit) {
  launch();
  ASSERT_TRUE(sim.chooseMenuItem(statusMenu(), "Palette ein-/ausblenden  ⌃⌥I"));
  EXPECT_FALSE(panel().visible);
  ASSERT_TRUE(sim.chooseMenuItem(statusMenu(), "Palette ein-/ausblenden  ⌃⌥I"));
  EXPECT_TRUE(panel().visible);
  // Terminations are merely counted by the simulated application, so the test can go on and quit a
  // second time.
  ASSERT_TRUE(sim.chooseMenuItem(statusMenu(), "Tastova beenden"));
  // Here the item lies in a submenu, so the search has to go deeper than the top level.
  ASSERT_TRUE(sim.chooseMenuItem(*sim.application->mainMenu, "Tastova beenden"));
  EXPECT_EQ(sim.application->terminations, 2);
}

TEST_F(Menus, UpdateItemQueriesTheFeedAtOnce) {
  launch();
  ASSERT_TRUE(sim.chooseMenuItem(statusMenu(), "Nach Updates suchen …"));
  // The test does not drain the queue first, so the request must not wait for a later turn.
  EXPECT_EQ(sim.urlSession->dataRequests.size(), 1u);
}

// The version item and unknown actions change nothing a user could see.
TEST_F(Menus, VersionItemAndUnknownActionsDoNothing) {
  launch();
  // Clears what launching left in the queue, so that a change in the count below can come only
  // from the actions under test.
  sim.drain();
  const auto pending = sim.mainQueue->pendingCount();
  // The item is disabled and has no action, so the choice is reported as not made.
  EXPECT_FALSE(sim.chooseMenuItem(statusMenu(), "Version 1.0"));
  // Neither name is an action the delegate accepts, although it has a showPanel method: the count
  // of 1 below shows that the palette was not brought forward again.
  delegate->perform("terminate:", statusMenuItem("Version 1.0"));
  delegate->perform("showPanel", statusMenuItem("Version 1.0"));
  EXPECT_TRUE(panel().visible);
  EXPECT_EQ(panel().orderFrontCount, 1);
  EXPECT_EQ(sim.application->terminations, 0);
  EXPECT_TRUE(sim.loginItem->calls.empty());
  EXPECT_TRUE(sim.workspace->openedURLs.empty());
  EXPECT_TRUE(sim.alerts->shown.empty());
  // An unchanged count rules out effects that were merely postponed to a later turn.
  EXPECT_EQ(sim.mainQueue->pendingCount(), pending);
  EXPECT_EQ(statusMenuItem("Version 1.0").state(), platform::kStateOff);
}

}  // namespace
}  // namespace shell_test
