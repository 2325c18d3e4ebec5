/*
 * Runs the accessibility menu item against desktops with and without an explanatory note and a
 * settings program. Each row configures the simulated service, launches, answers the note and
 * chooses the item; the test then compares the alerts shown and the processes launched with the
 * row.
 */
#include "ShellFixture.h"

namespace shell_test {
namespace {

// The buttons are left empty because the application supplies them, depending on whether there is
// a program to open.
const platform::Alert kNote{"Keine Freigabe nötig", "Unter X11 braucht es keine.", {}};
const platform::TaskDescription kProgram{.executable = "/usr/bin/xfce4-accessibility-settings",
                                         .arguments = {"--page"}};

struct SettingsCase {
  const char* name;
  bool withNote;
  bool withProgram;
  // Also set in the row without a note, where no alert appears to use it.
  long answer;                       // to the note
  std::vector<std::string> buttons;  // the note's, when shown
  bool started;
};

class Settings : public ShellTable<SettingsCase> {};

// A note comes first where the desktop has one; its second choice opens the settings, where
// the desktop has any.
TEST_P(Settings, OpenAfterTheNoteOnlyWhenAskedTo) {
  const auto& c = GetParam();
  // The link stays empty in every row, which is why the test can end by expecting no opened URL.
  sim.accessibility->settings = {.link = {},
                                 .program = c.withProgram ? kProgram : platform::TaskDescription{},
                                 .note = c.withNote ? std::optional(kNote) : std::nullopt};
  launch();
  // The answer has to be waiting before the item is chosen, since the note is shown while the
  // choice is handled.
  sim.alerts->answerNextAlert(c.answer);
  ASSERT_TRUE(sim.chooseMenuItem(statusMenu(), "Bedienungshilfen öffnen …"));
  // ASSERT rather than EXPECT, because the lines below index into the list.
  ASSERT_EQ(sim.alerts->shown.size(), c.withNote ? 1u : 0u);
  if (c.withNote) {
    EXPECT_EQ(sim.alerts->shown[0].messageText, kNote.messageText);
    EXPECT_EQ(sim.alerts->shown[0].informativeText, kNote.informativeText);
    EXPECT_EQ(sim.alerts->shown[0].buttons, c.buttons);
  }
  const auto launched = sim.processes->launched();
  ASSERT_EQ(launched.size(), c.started ? 1u : 0u);
  if (c.started) {
    EXPECT_EQ(launched[0].executable, kProgram.executable);
    EXPECT_EQ(launched[0].arguments, kProgram.arguments);
  }
  EXPECT_TRUE(sim.workspace->openedURLs.empty());
}

const std::vector<std::string> kWithSettings{"OK", "Einstellungen öffnen"};

// With both note and program, the second button starts the program and the first starts nothing.
// Without a note the program starts at once, although that row also carries the first button as
// its answer.
INSTANTIATE_TEST_SUITE_P(
    Accessibility, Settings,
    ::testing::Values(
        SettingsCase{"NoteThenSettings", true, true, platform::kAlertSecondButtonReturn,
                     kWithSettings, true},
        SettingsCase{"NoteDismissed", true, true, platform::kAlertFirstButtonReturn, kWithSettings,
                     false},
        SettingsCase{
            "NoteWithoutSettings", true, false, platform::kAlertFirstButtonReturn, {}, false},
        SettingsCase{"SettingsAtOnce", false, true, platform::kAlertFirstButtonReturn, {}, true}),
    CaseName{});

}  // namespace
}  // namespace shell_test
