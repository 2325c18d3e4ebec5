// The GTK menus send the actions of their items where every desktop's menus send them.
#include <gtk/gtk.h>

#include "contract/MenuContract.h"
#include "gtk/Menus.h"

namespace {

// The menu item labelled `title` in the GtkMenu `menu` or its submenus, or null.
GtkMenuItem* findItem(GtkWidget* menu, const std::string& title) {
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  GtkMenuItem* found = nullptr;
  for (GList* each = children; each && !found; each = each->next) {
    if (!GTK_IS_MENU_ITEM(each->data)) continue;
    auto* item = GTK_MENU_ITEM(each->data);
    if (const char* label = gtk_menu_item_get_label(item); label && title == label)
      found = item;
    else if (GtkWidget* submenu = gtk_menu_item_get_submenu(item))
      found = findItem(submenu, title);
  }
  g_list_free(children);
  return found;
}

struct GtkMenuHarness {
  GtkMenuHarness() { gtk_init_check(nullptr, nullptr); }
  ~GtkMenuHarness() {
    for (GtkWidget* menu : drawn) gtk_widget_destroy(menu);
  }
  GtkMenuHarness(const GtkMenuHarness&) = delete;
  GtkMenuHarness& operator=(const GtkMenuHarness&) = delete;

  // Draws the menu as a tray would and activates the item's widget, as a click does.
  bool choose(const std::shared_ptr<platform::Menu>& menu, const std::string& title) {
    GtkWidget* widget = gtk::buildMenu(menu, responders);
    drawn.push_back(widget);
    GtkMenuItem* item = findItem(widget, title);
    if (item) gtk_menu_item_activate(item);
    return item != nullptr;
  }
  int terminations() const { return *terminated; }
  std::vector<std::string> editingActions() const { return *edited; }

  std::shared_ptr<int> terminated = std::make_shared<int>(0);
  std::shared_ptr<std::vector<std::string>> edited = std::make_shared<std::vector<std::string>>();
  platform::MenuResponders responders{
      [terminated = terminated] { ++*terminated; },
      [edited = edited](const std::string& action) { edited->push_back(action); }};
  std::vector<GtkWidget*> drawn;
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Gtk, MenuContract, GtkMenuHarness);
}  // namespace contract
