#pragma once

#include <memory>

#include "platform/Platform.h"

// The GTK desktop's application shell: run loop, windows and web views, tray item, alerts,
// hot keys and login item.
namespace gtk {

// Opens the display and takes GTK's own options out of the command line. Call it first.
void initialize(int& argc, char**& argv);

std::shared_ptr<platform::Application> makeApplication();
std::shared_ptr<platform::MainQueue> makeMainQueue();
std::shared_ptr<platform::Windowing> makeWindowing();
std::shared_ptr<platform::StatusBar> makeStatusBar();
std::shared_ptr<platform::Alerts> makeAlerts();
std::shared_ptr<platform::HotKeys> makeHotKeys();
std::shared_ptr<platform::LoginItem> makeLoginItem();

}  // namespace gtk
