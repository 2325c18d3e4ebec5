/*
 * Decides from a window's names whether it is a terminal emulator. Each name is lowered and then
 * looked up in a fixed list, first whole, then without a server suffix, then by its last dotted
 * part. One matching name is enough, and an empty set of names is no terminal.
 */
#include "typing/Terminals.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace typing {
namespace {

// Lower-case, as the emulators name their X11 class or Wayland app id, or as the last part
// of a reverse domain name ("org.wezfurlong.wezterm"). GNOME's console and terminal use
// generic words there, so they stand whole.
constexpr std::array<std::string_view, 28> kTerminals{"xterm",
                                                      "uxterm",
                                                      "rxvt",
                                                      "urxvt",
                                                      "st",
                                                      "st-256color",
                                                      "foot",
                                                      "footclient",
                                                      "kitty",
                                                      "alacritty",
                                                      "wezterm",
                                                      "konsole",
                                                      "gnome-terminal",
                                                      "org.gnome.terminal",
                                                      "org.gnome.console",
                                                      "kgx",
                                                      "terminator",
                                                      "tilix",
                                                      "terminology",
                                                      "guake",
                                                      "yakuake",
                                                      "xfce4-terminal",
                                                      "mate-terminal",
                                                      "lxterminal",
                                                      "qterminal",
                                                      "sakura",
                                                      "ghostty",
                                                      "contour"};

// Compares whole names, because an entry as short as "st" would turn up inside many unrelated
// ones. The array's size must equal its number of entries: a spare slot would be an empty string
// and would match an empty name.
bool listed(std::string_view name) {
  return std::find(kTerminals.begin(), kTerminals.end(), name) != kTerminals.end();
}

// Expects a name already in lower case, as the list is.
bool known(std::string_view id) {
  constexpr std::string_view kServer = "-server";  // gnome-terminal-server
  if (listed(id)) return true;
  if (id.ends_with(kServer) && listed(id.substr(0, id.size() - kServer.size()))) return true;
  // "org.wezfurlong.wezterm" is found through "wezterm", whereas "org.gnome.console" has matched
  // whole above, since "console" alone is not listed.
  const auto dot = id.rfind('.');
  return dot != std::string_view::npos && listed(id.substr(dot + 1));
}

}  // namespace

bool isTerminal(const std::vector<std::string_view>& identities) {
  return std::any_of(identities.begin(), identities.end(), [](std::string_view id) {
    std::string lowered(id);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char of a non-ASCII name can hold.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return known(lowered);
  });
}

}  // namespace typing
