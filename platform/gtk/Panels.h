#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gtk/Windowing.h"
#include "platform/Panel.h"

namespace gtk {

class PanelSurface;

// The frame a panel saved under its autosave name, in root coordinates of the window frame.
std::optional<platform::Rect> savedFrame(platform::UserDefaults& frames, const std::string& name);
void saveFrame(platform::UserDefaults& frames, const std::string& name, platform::Rect frame);

// The palette as a GTK window: floating, on every workspace, focused only when its page
// needs the keyboard.
class GtkPanel : public platform::Panel {
 public:
  GtkPanel(const platform::PanelClass& panelClass, platform::Rect contentRect, unsigned styleMask,
           PanelSurroundings surroundings);
  ~GtkPanel() override;
  GtkPanel(const GtkPanel&) = delete;
  GtkPanel& operator=(const GtkPanel&) = delete;

  void setTitle(const std::string& title) override;
  void setLevel(int level) override;
  void setHidesOnDeactivate(bool) override {}  // our windows never hide on deactivation
  void setFloatingPanel(bool floating) override;
  void setBecomesKeyOnlyIfNeeded(bool onlyIfNeeded) override;
  void setCollectionBehavior(unsigned behavior) override;
  void setMinSize(platform::Size size) override;
  void setDelegate(std::weak_ptr<platform::WindowDelegate>) override {}  // it answers nothing
  void center() override;
  void setFrameAutosaveName(const std::string& name) override;
  platform::Rect contentBounds() const override;
  void addSubview(std::shared_ptr<platform::WebView> view) override;
  bool isVisible() const override;
  void orderFrontRegardless() override;
  void orderOut() override;
  bool isKeyWindow() const override;
  void resignKeyWindow() override;

 private:
  static void realized(GtkWidget* widget, gpointer self);
  static gboolean configured(GtkWidget*, GdkEvent*, gpointer self);
  static void activeChanged(GObject*, GParamSpec*, gpointer self);
  static gboolean deleted(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean saveNow(gpointer self);
  platform::Rect frame() const;
  void applyKeepAbove();
  void needsKeyboard(bool needs);
  void giveKeyboardBack();

  GtkWindow* window_;
  std::unique_ptr<PanelSurface> surface_;
  platform::PanelClass class_;
  int functions_ = 0;
  bool onlyIfNeeded_ = false;
  int level_ = 0;
  bool floating_ = false;
  bool onEveryDesktop_ = false;
  platform::Size minSize_{};
  std::string autosaveName_;
  guint pendingSave_ = 0;
  std::optional<platform::Rect> hiddenFrame_;
  PanelSurroundings surroundings_;
  std::optional<std::uint64_t> keyboardFrom_;  // where the keyboard was when the panel took it
  std::shared_ptr<platform::WebView> content_;
};

}  // namespace gtk
