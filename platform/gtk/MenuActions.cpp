// The main menu's key equivalents, sending the items' actions as choosing them would.
#include <gdk/gdkkeysyms.h>

#include "gtk/Menus.h"

namespace gtk {
namespace {

// Turns the menu tree into Control-key accelerators on one shared group. Each accelerator's
// closure owns a Binding that keeps the item alive until the closure is freed; a key press reaches
// accelerated(), which sends the item's action. setMainMenuAccelerators() empties the group before
// filling it, so a null menu leaves no accelerators behind.
struct Binding {
  std::shared_ptr<platform::MenuItem> item;
  platform::MenuResponders responders;
};

void deleteBinding(gpointer data, GClosure*) { delete static_cast<Binding*>(data); }

gboolean accelerated(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) {
  auto* binding = static_cast<Binding*>(data);
  platform::sendAction(*binding->item, binding->responders);
  return TRUE;
}

void connectKeys(GtkAccelGroup* group, const std::shared_ptr<platform::Menu>& menu,
                 const platform::MenuResponders& responders) {
  for (const auto& item : menu->items) {
    if (item->submenu) connectKeys(group, item->submenu, responders);
    // Exactly one byte, so an empty or multi-byte UTF-8 equivalent is skipped, though any submenu
    // has been walked by then; "q" becomes Control+q.
    if (item->keyEquivalent.size() != 1 || item->action.empty()) continue;
    guint key = gdk_unicode_to_keyval(static_cast<unsigned char>(item->keyEquivalent[0]));
    GClosure* closure =
        g_cclosure_new(G_CALLBACK(accelerated), new Binding{item, responders}, deleteBinding);
    // The Command modifier of the original desktop is Control here.
    gtk_accel_group_connect(group, key, GDK_CONTROL_MASK, GtkAccelFlags{}, closure);
  }
}

// Returning FALSE reports no match, so gtk_accel_group_find goes on through every entry. Closures
// are only collected here, as disconnecting would change the entries being walked.
gboolean disconnectAll(GtkAccelKey*, GClosure* closure, gpointer data) {
  auto* closures = static_cast<GSList**>(data);
  *closures = g_slist_prepend(*closures, closure);
  return FALSE;
}

}  // namespace

GtkAccelGroup* mainMenuAccelerators() {
  static GtkAccelGroup* group = gtk_accel_group_new();
  return group;
}

void setMainMenuAccelerators(const std::shared_ptr<platform::Menu>& menu,
                             const platform::MenuResponders& responders) {
  GtkAccelGroup* group = mainMenuAccelerators();
  GSList* old = nullptr;
  gtk_accel_group_find(group, disconnectAll, &old);
  for (GSList* each = old; each; each = each->next)
    gtk_accel_group_disconnect(group, static_cast<GClosure*>(each->data));
  g_slist_free(old);
  if (menu) connectKeys(group, menu, responders);
}

}  // namespace gtk
