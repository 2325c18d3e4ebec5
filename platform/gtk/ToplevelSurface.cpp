// A panel as an ordinary toplevel: the window manager places it and gives it the focus.
#include "PanelSurface.h"

namespace gtk {
namespace {

class ToplevelSurface : public PanelSurface {
 public:
  explicit ToplevelSurface(GtkWindow* window) : window_(window) {}

  void move(int x, int y) override { gtk_window_move(window_, x, y); }
  GdkPoint position() const override {
    GdkPoint corner{};
    gtk_window_get_position(window_, &corner.x, &corner.y);
    return corner;
  }
  void resize(int width, int height) override { gtk_window_resize(window_, width, height); }
  void allowKeyboard(bool allowed) override { gtk_window_set_accept_focus(window_, allowed); }
  void takeKeyboard() override { gtk_window_present(window_); }
  // The focus goes to whichever window is activated next.
  void releaseKeyboard() override { gtk_window_set_accept_focus(window_, FALSE); }

 private:
  GtkWindow* window_;
};

}  // namespace

std::unique_ptr<PanelSurface> makeToplevelSurface(GtkWindow* window) {
  return std::make_unique<ToplevelSurface>(window);
}

}  // namespace gtk
