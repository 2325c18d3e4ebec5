#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "gtk/EditingActions.h"
#include "platform/Platform.h"

// GTK's own headers stay out of the composition roots that include this one.
typedef struct _GtkWindow GtkWindow;

namespace gtk {

// Where the keyboard was when a panel took it, and giving it back there. The desktop below
// GTK supplies both; a window is named by the desktop's own id.
struct KeyboardReturn {
  // The window holding the keyboard, or the last one before the panel where that is the panel.
  std::function<std::optional<std::uint64_t>(GtkWindow* panel)> holder;
  std::function<void(std::uint64_t window)> giveBack;
};

// What panels need from the rest of the desktop.
struct PanelSurroundings {
  KeyboardReturn keyboardReturn;
  // Where a panel keeps its frame under its autosave name.
  std::shared_ptr<platform::UserDefaults> frames;
  // The application's, as it was when a panel was made: an accessory's panels stay out of
  // taskbars and pagers.
  std::shared_ptr<const platform::ActivationPolicy> policy;
};

// Panels and their WebKitGTK views, each view one of `live` while it lives.
std::shared_ptr<platform::Windowing> makeWindowing(PanelSurroundings surroundings,
                                                   std::shared_ptr<LiveWebViews> live);

}  // namespace gtk
