// The tray item: a StatusNotifierItem where a host runs on the session bus, else an XEmbed
// tray icon (GtkStatusIcon) that shows the title drawn as its picture. XEmbed needs X11: on
// Wayland the item is a StatusNotifierItem, for a host that may start later. The notifier
// item carries the application's icon for hosts that draw no labels, the title as its label.
//
// The indicator library asks for the session bus twice at once, once to watch for the
// watcher and once for the connection it registers with; where the watcher's name is
// answered before that connection, it has none to register on and the item never shows.
// Opening the bus takes a connection and a greeting, answering for an open one takes
// nothing, so the item holds the bus from before the indicator exists until after it is gone.
#include <gdk/gdkx.h>
#include <gio/gio.h>
#include <libayatana-appindicator/app-indicator.h>

#include "AppIcon.h"
#include "TrayIcon.h"
#include "gtk/Menus.h"
#include "gtk/ShortcutText.h"
#include "gtk/StatusBar.h"

namespace gtk {
namespace {

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using SessionBus = std::unique_ptr<GDBusConnection, ObjectUnref>;

SessionBus sessionBus() { return SessionBus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)); }

bool notifierHostRuns() {
  SessionBus bus = sessionBus();
  if (!bus) return false;
  GVariant* reply = g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "NameHasOwner", g_variant_new("(s)", "org.kde.StatusNotifierWatcher"), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
  if (!reply) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned;
}

class IndicatorItem : public platform::StatusItem, public platform::StatusBarButton {
 public:
  IndicatorItem(platform::MenuResponders responders, const std::string& resources)
      : responders_(std::move(responders)),
        bus_(sessionBus()),
        indicator_(app_indicator_new("tastova", applicationIcon(resources).c_str(),
                                     APP_INDICATOR_CATEGORY_APPLICATION_STATUS)) {
    // Its own fallback while no host runs is the XEmbed tray, which needs X11.
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default()))
      APP_INDICATOR_GET_CLASS(indicator_)->fallback = nullptr;
    app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
  }
  ~IndicatorItem() override { g_object_unref(indicator_); }
  IndicatorItem(const IndicatorItem&) = delete;
  IndicatorItem& operator=(const IndicatorItem&) = delete;

  platform::StatusBarButton* button() override { return this; }
  void setMenu(std::shared_ptr<platform::Menu> menu) override {
    app_indicator_set_menu(indicator_, GTK_MENU(buildMenu(menu, responders_)));
    menu_ = std::move(menu);
  }
  void setTitle(const std::string& title) override {
    title_ = title;
    app_indicator_set_label(indicator_, title.c_str(), title.c_str());
  }
  std::string title() const override { return title_; }
  void setFont(double, platform::FontWeight) override {}  // the host draws the label
  void setToolTip(const std::string& toolTip) override {
    app_indicator_set_title(indicator_, linuxShortcuts(toolTip).c_str());
  }

 private:
  platform::MenuResponders responders_;
  SessionBus bus_;
  AppIndicator* indicator_;
  std::string title_;
  std::shared_ptr<platform::Menu> menu_;
};

class StatusBar : public platform::StatusBar {
 public:
  StatusBar(platform::MenuResponders responders, std::string resources)
      : responders_(std::move(responders)), resources_(std::move(resources)) {}

  std::shared_ptr<platform::StatusItem> statusItem(double) override {
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default()) || notifierHostRuns())
      return std::make_shared<IndicatorItem>(responders_, resources_);
    return std::make_shared<TrayIcon>(responders_);
  }

 private:
  platform::MenuResponders responders_;
  std::string resources_;
};

}  // namespace

std::shared_ptr<platform::StatusBar> makeStatusBar(platform::MenuResponders responders,
                                                   std::string resources) {
  return std::make_shared<StatusBar>(std::move(responders), std::move(resources));
}

}  // namespace gtk
