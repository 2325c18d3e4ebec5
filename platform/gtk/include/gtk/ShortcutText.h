#pragma once

#include <string>

namespace gtk {

// The application writes shortcuts in the other desktop's glyphs (⌃⌥I); here they read
// Strg+Alt+I, as Linux menus and tooltips show them.
std::string linuxShortcuts(const std::string& text);

// A menu title whose end, after two spaces, is a shortcut: the title before it and the
// shortcut as this desktop writes it, for a right-aligned accelerator. No shortcut: empty.
struct MenuTitle {
  std::string label;
  std::string accelerator;
};
MenuTitle splitMenuTitle(const std::string& title);

}  // namespace gtk
