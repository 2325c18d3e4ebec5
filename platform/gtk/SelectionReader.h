#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Asking a selection's owner for its contents in one target, without waiting for ever.
namespace gtk::x11 {

struct Conversion {
  std::string bytes;
  Atom type = None;
  int format = 8;
};

// Events that arrive while a conversion waits and are not part of it.
using OtherEvent = std::function<void(XEvent&)>;

// The owner's answer, following INCR transfers; none when it refuses or stays silent for
// `patience` (each INCR chunk gets as long again), which sets `silent`. `requestor` must
// select PropertyChange.
std::optional<Conversion> convertSelection(Display* display, Window requestor, Atom selection,
                                           Atom target, std::chrono::milliseconds patience,
                                           const OtherEvent& other = {}, bool* silent = nullptr);

}  // namespace gtk::x11
