// Where a menu item's action goes: its target, else the application or the web view in focus.
#include <gdk/gdkkeysyms.h>

#include "Menus.h"
#include "WebViews.h"
#include "platform/Application.h"

namespace gtk {
namespace {

using ItemPtr = std::shared_ptr<platform::MenuItem>;

void deleteItem(gpointer data, GClosure*) { delete static_cast<ItemPtr*>(data); }

gboolean accelerated(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) {
  performMenuItem(*static_cast<ItemPtr*>(data));
  return TRUE;
}

void connectKeys(GtkAccelGroup* group, const std::shared_ptr<platform::Menu>& menu) {
  for (const auto& item : menu->items) {
    if (item->submenu) connectKeys(group, item->submenu);
    if (item->keyEquivalent.size() != 1 || item->action.empty()) continue;
    guint key = gdk_unicode_to_keyval(static_cast<unsigned char>(item->keyEquivalent[0]));
    GClosure* closure = g_cclosure_new(G_CALLBACK(accelerated), new ItemPtr(item), deleteItem);
    // The Command modifier of the original desktop is Control here.
    gtk_accel_group_connect(group, key, GDK_CONTROL_MASK, GtkAccelFlags{}, closure);
  }
}

gboolean disconnectAll(GtkAccelKey*, GClosure* closure, gpointer data) {
  auto* closures = static_cast<GSList**>(data);
  *closures = g_slist_prepend(*closures, closure);
  return FALSE;
}

}  // namespace

void performMenuItem(const std::shared_ptr<platform::MenuItem>& item) {
  platform::sendAction(*item,
                       {[] { platform::Application::shared().terminate(); }, sendEditingAction});
}

GtkAccelGroup* mainMenuAccelerators() {
  static GtkAccelGroup* group = gtk_accel_group_new();
  return group;
}

void setMainMenuAccelerators(const std::shared_ptr<platform::Menu>& menu) {
  GtkAccelGroup* group = mainMenuAccelerators();
  GSList* old = nullptr;
  gtk_accel_group_find(group, disconnectAll, &old);
  for (GSList* each = old; each; each = each->next)
    gtk_accel_group_disconnect(group, static_cast<GClosure*>(each->data));
  g_slist_free(old);
  if (menu) connectKeys(group, menu);
}

}  // namespace gtk
