#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/Menu.h"
#include "platform/StatusBar.h"

namespace gtk {

// An XEmbed tray icon whose picture is the title's text; a click opens the menu. Its tray
// window carries the title as its name, so it can be found on the display.
class TrayIcon : public platform::StatusItem, public platform::StatusBarButton {
 public:
  explicit TrayIcon(platform::MenuResponders responders);
  ~TrayIcon() override;
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  platform::StatusBarButton* button() override { return this; }
  void setMenu(std::shared_ptr<platform::Menu> menu) override;
  void setTitle(const std::string& title) override;
  std::string title() const override { return title_; }
  void setFont(double size, platform::FontWeight weight) override;
  void setToolTip(const std::string& toolTip) override;

 private:
  static gboolean sizeChanged(GtkStatusIcon*, gint size, gpointer self);
  static void clicked(GtkStatusIcon*, gpointer self);
  static void popup(GtkStatusIcon*, guint, guint, gpointer self);
  void draw(int size);

  platform::MenuResponders responders_;
  GtkStatusIcon* icon_;
  GtkWidget* menu_ = nullptr;
  std::shared_ptr<platform::Menu> model_;
  std::string title_;
  double fontSize_ = 13;
  platform::FontWeight weight_ = platform::FontWeight::regular;
  int size_ = 22;
};

}  // namespace gtk
