#include "AppDelegate.h"

// The actions the status menu's items send here by name; anything else is ignored.
void AppDelegate::perform(const std::string& action, platform::MenuItem& sender) {
  if (action == "togglePanel")
    togglePanel();
  else if (action == "toggleLogin:")
    toggleLogin(sender);
  else if (action == "openAccessibility")
    openAccessibility();
  else if (action == "checkForUpdatesManually")
    checkForUpdatesManually();
}
