// Shortcuts in the other desktop's glyphs, as this desktop's menus and tooltips write them.
#include <gtest/gtest.h>

#include "gtk/ShortcutText.h"

namespace {

TEST(ShortcutText, ToolTipsReadAsLinuxWritesThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"Tastova (⌃⌥I)", "Tastova (Strg+Alt+I)"},
      {"⌥⌃7", "Alt+Strg+7"},
      {"Tastova", "Tastova"},
      {"⌃ allein", "⌃ allein"},  // no key after the glyph: no shortcut
      {"Ende ⌃", "Ende ⌃"},
      {"⌃ə", "⌃ə"},  // only a letter or digit is a key
  };
  for (const auto& [glyphs, words] : cases) EXPECT_EQ(gtk::linuxShortcuts(glyphs), words);
}

TEST(ShortcutText, MenuTitlesLoseTheirShortcutToTheAccelerator) {
  struct Case {
    std::string title, label, accelerator;
  } cases[] = {
      {"Palette ein-/ausblenden  ⌃⌥I", "Palette ein-/ausblenden", "Strg+Alt+I"},
      {"Palette  ⌃⌥I zeigen", "Palette  ⌃⌥I zeigen", ""},  // not at the end
      {"Palette ⌃⌥I", "Palette ⌃⌥I", ""},                  // one space only
      {"Nach Updates suchen …", "Nach Updates suchen …", ""},
  };
  for (const auto& [title, label, accelerator] : cases) {
    const auto split = gtk::splitMenuTitle(title);
    EXPECT_EQ(split.label, label) << title;
    EXPECT_EQ(split.accelerator, accelerator) << title;
  }
}

}  // namespace
