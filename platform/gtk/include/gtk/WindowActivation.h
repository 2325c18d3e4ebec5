#pragma once

#include "gtk/Windowing.h"

namespace gtk {

// The window manager's active window on GDK's X11 display, and asking it to activate that
// window again as a pager would: how a panel hands the keyboard back where it came from. Gives
// back nothing where GDK's display is no X11 one (Wayland).
KeyboardReturn windowManagerKeyboardReturn();

}  // namespace gtk
