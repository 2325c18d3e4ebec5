#pragma once

#include "gtk/MainQueue.h"
#include "platform/Platform.h"
#include "posix/Posix.h"
#include "x11/Accessibility.h"
#include "x11/KeyboardEvents.h"
#include "x11/Pasteboard.h"
#include "x11/Workspace.h"

namespace desktop {

// What typing and wrapping reach on X11, with GLib's main loop for their delayed steps; the
// keyboard layer, to see when its typing is over.
inline std::shared_ptr<x11::KeyboardEvents> installX11Bridge() {
  platform::Services services;
  services.mainQueue = gtk::makeMainQueue();
  services.accessibility = x11::makeAccessibility();
  services.pasteboard = x11::makePasteboard();
  auto keyboard = x11::makeKeyboardEvents(services.pasteboard, posix::makeSystemLog());
  services.keyboardEvents = keyboard;
  services.workspace = x11::makeWorkspace({});
  platform::install(std::move(services));
  return keyboard;
}

}  // namespace desktop
