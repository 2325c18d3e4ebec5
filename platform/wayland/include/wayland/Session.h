#pragma once

#include <memory>

#include "platform/Platform.h"
#include "wayland/XwaylandReading.h"

// A Wayland session's input layers. Where the compositor offers the virtual-keyboard and the
// foreign-toplevel protocols (wlroots: sway, Hyprland, river, labwc, Wayfire, …), they type
// into and track every window, Xwayland's too. Elsewhere the X11 layers given to them keep
// reaching Xwayland windows, and native windows get nothing typed: insertions take the
// clipboard.
namespace wayland {

// Whether this process runs in a Wayland session with GDK on Wayland: the session names a
// Wayland display and GDK's display is not an X11 one.
bool isSession();

struct Layers {
  std::shared_ptr<platform::KeyboardEvents> keyboardEvents;
  std::shared_ptr<platform::Workspace> workspace;
  std::shared_ptr<platform::Accessibility> accessibility;
};

// The X11 layers serve where the protocols are missing, and the workspace's opening of links,
// files and bundles is always theirs. Call it after GDK is initialised. A terminal's selection
// goes to the pasteboard in place of a copy keystroke; the log says what was not typed. Both
// are kept until the layers end, which may hand back text then.
Layers makeLayers(Layers x11, XwaylandReading reading,
                  std::shared_ptr<platform::Pasteboard> pasteboard,
                  std::shared_ptr<platform::SystemLog> log);

}  // namespace wayland
