#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "platform/Menu.h"

// GTK drawings of the boundary's plain menus.
namespace gtk {

// A GtkMenu showing `menu`; it follows later state changes of the items, and sends their
// actions to their targets or to `responders`.
GtkWidget* buildMenu(const std::shared_ptr<platform::Menu>& menu,
                     const platform::MenuResponders& responders);

// The key equivalents of the main menu (Control + letter); every window of ours joins it.
GtkAccelGroup* mainMenuAccelerators();
void setMainMenuAccelerators(const std::shared_ptr<platform::Menu>& menu,
                             const platform::MenuResponders& responders);

}  // namespace gtk
