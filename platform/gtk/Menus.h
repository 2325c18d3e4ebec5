#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "platform/Menu.h"

// GTK drawings of the boundary's plain menus.
namespace gtk {

// A GtkMenu showing `menu`; it follows later state changes of the items.
GtkWidget* buildMenu(const std::shared_ptr<platform::Menu>& menu);

// Sends the item's action to its target, or to the application or the focused web view.
void performMenuItem(const std::shared_ptr<platform::MenuItem>& item);

// The key equivalents of the main menu (Control + letter); every window of ours joins it.
GtkAccelGroup* mainMenuAccelerators();
void setMainMenuAccelerators(const std::shared_ptr<platform::Menu>& menu);

}  // namespace gtk
