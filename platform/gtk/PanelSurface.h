#pragma once

#include <gtk/gtk.h>

#include <memory>

namespace gtk {

// How a panel's window takes its place among the others: a toplevel that the window manager
// places and focuses, or, where the compositor offers the layer shell, a surface above every
// window that gets the keyboard only when it asks for it.
class PanelSurface {
 public:
  virtual ~PanelSurface() = default;

  // The top left corner of the window, in the coordinates of the monitors' layout.
  virtual void move(int x, int y) = 0;
  virtual GdkPoint position() const = 0;
  virtual void resize(int width, int height) = 0;
  // Whether a click may give the window the keyboard.
  virtual void allowKeyboard(bool allowed) = 0;
  // The window takes the keyboard now.
  virtual void takeKeyboard() = 0;
  // The window lets go of the keyboard and takes it no more until asked again.
  virtual void releaseKeyboard() = 0;
};

// A layer surface where the compositor offers the layer shell, a toplevel elsewhere. Call it
// before the window is realized.
std::unique_ptr<PanelSurface> makePanelSurface(GtkWindow* window);
std::unique_ptr<PanelSurface> makeToplevelSurface(GtkWindow* window);

}  // namespace gtk
