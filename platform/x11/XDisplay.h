#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

// Private connections to the X display for the input layers, apart from GDK's own.
namespace x11 {

struct DisplayCloser {
  void operator()(Display* display) const;
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A new connection to $DISPLAY, or null without one. Its X errors never end the process:
// they are counted for ErrorTrap instead.
DisplayPtr openDisplay();

// Notes the X errors of the requests made while it lives (on a connection from openDisplay).
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display);
  // Waits for the requests so far; true when one of them failed.
  bool failed();

 private:
  Display* display_;
  unsigned long before_;
};

Atom atom(Display* display, const char* name);
std::string atomName(Display* display, Atom atom);

}  // namespace x11
