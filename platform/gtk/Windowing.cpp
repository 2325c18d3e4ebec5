// Windows and web views of the GTK desktop.
#include "gtk/Windowing.h"
#include "Panels.h"
#include "WebViews.h"

namespace gtk {
namespace {

class Windowing : public platform::Windowing {
 public:
  Windowing(PanelSurroundings surroundings, std::shared_ptr<LiveWebViews> live)
      : surroundings_(std::move(surroundings)), live_(std::move(live)) {}

  // The backing store and the defer flag mean nothing to GTK.
  std::shared_ptr<platform::Panel> createPanel(const platform::PanelClass& panelClass,
                                               platform::Rect contentRect, unsigned styleMask, int,
                                               bool) override {
    // Passed as an lvalue, not moved, because every later panel needs the same surroundings.
    return std::make_shared<GtkPanel>(panelClass, contentRect, styleMask, surroundings_);
  }

  // The rectangle is ignored, since a GTK window's child fills it. The view's constructor enters
  // it in `live_` and its destructor takes it out, so nothing is registered here.
  std::shared_ptr<platform::WebView> createWebView(
      platform::Rect, const platform::WebViewConfiguration& configuration) override {
    return std::make_shared<WebKitView>(configuration, live_);
  }

 private:
  PanelSurroundings surroundings_;
  // Shared with each view, so the list still exists when a view that outlives this object erases
  // itself from it.
  std::shared_ptr<LiveWebViews> live_;
};

}  // namespace

std::shared_ptr<platform::Windowing> makeWindowing(PanelSurroundings surroundings,
                                                   std::shared_ptr<LiveWebViews> live) {
  return std::make_shared<Windowing>(std::move(surroundings), std::move(live));
}

}  // namespace gtk
