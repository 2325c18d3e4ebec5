// Windows and web views of the GTK desktop.
#include "gtk/Windowing.h"
#include "Panels.h"
#include "WebViews.h"

namespace gtk {
namespace {

class Windowing : public platform::Windowing {
 public:
  // The backing store and the defer flag mean nothing to GTK.
  std::shared_ptr<platform::Panel> createPanel(const platform::PanelClass& panelClass,
                                               platform::Rect contentRect, unsigned styleMask, int,
                                               bool) override {
    return std::make_shared<GtkPanel>(panelClass, contentRect, styleMask);
  }

  std::shared_ptr<platform::WebView> createWebView(
      platform::Rect, const platform::WebViewConfiguration& configuration) override {
    return std::make_shared<WebKitView>(configuration);
  }
};

}  // namespace

std::shared_ptr<platform::Windowing> makeWindowing() { return std::make_shared<Windowing>(); }

}  // namespace gtk
