// GtkMenus drawn from the plain menu data.
#include <string>

#include "gtk/Menus.h"

namespace gtk {
namespace {

using ItemPtr = std::shared_ptr<platform::MenuItem>;

struct Binding {
  ItemPtr item;
  platform::MenuResponders responders;
};

void deleteBinding(gpointer data, GClosure*) { delete static_cast<Binding*>(data); }

// Actions that take the sender may set its check mark, so they get a check item.
bool mayCarryCheckMark(const platform::MenuItem& item) {
  return item.state() != platform::kStateOff ||
         (!item.target.expired() && !item.action.empty() && item.action.back() == ':');
}

void activated(GtkMenuItem* widget, gpointer data);

// Setting a check item's mark activates it, which must not send the item's action once more.
void showState(GtkWidget* widget, const platform::MenuItem& item) {
  if (!GTK_IS_CHECK_MENU_ITEM(widget)) return;
  const auto matching = static_cast<GSignalMatchType>(G_SIGNAL_MATCH_FUNC);
  const auto handler = reinterpret_cast<gpointer>(activated);
  g_signal_handlers_block_matched(widget, matching, 0, 0, nullptr, handler, nullptr);
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), item.state() == platform::kStateOn);
  g_signal_handlers_unblock_matched(widget, matching, 0, 0, nullptr, handler, nullptr);
}

void activated(GtkMenuItem* widget, gpointer data) {
  auto* binding = static_cast<Binding*>(data);
  // Copies: the action may replace the menu, and with it the binding.
  const ItemPtr item = binding->item;
  const platform::MenuResponders responders = binding->responders;
  platform::sendAction(*item, responders);
  // GTK toggled the check item on its own; the item's state is what counts.
  showState(GTK_WIDGET(widget), *item);
}

GtkWidget* buildItem(const ItemPtr& item, const platform::MenuResponders& responders) {
  if (item->isSeparator) return gtk_separator_menu_item_new();
  GtkWidget* widget = mayCarryCheckMark(*item)
                          ? gtk_check_menu_item_new_with_label(item->title.c_str())
                          : gtk_menu_item_new_with_label(item->title.c_str());
  gtk_widget_set_sensitive(widget, item->enabled);
  showState(widget, *item);
  if (item->submenu) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), buildMenu(item->submenu, responders));
  } else if (!item->action.empty()) {
    g_signal_connect_data(widget, "activate", G_CALLBACK(activated), new Binding{item, responders},
                          deleteBinding, GConnectFlags{});
  }
  // The widget lives as long as the menu, which lives as long as the process.
  platform::MenuItem* raw = item.get();
  item->onStateChange = [widget, raw] { showState(widget, *raw); };
  return widget;
}

}  // namespace

GtkWidget* buildMenu(const std::shared_ptr<platform::Menu>& menu,
                     const platform::MenuResponders& responders) {
  GtkWidget* widget = gtk_menu_new();
  for (const auto& item : menu->items)
    gtk_menu_shell_append(GTK_MENU_SHELL(widget), buildItem(item, responders));
  gtk_widget_show_all(widget);
  return widget;
}

}  // namespace gtk
