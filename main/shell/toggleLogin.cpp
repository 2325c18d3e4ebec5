#include "AppDelegate.h"

// Only "enabled" counts as on; any other status registers again.
void AppDelegate::toggleLogin(platform::MenuItem& sender) {
  auto& loginItem = platform::LoginItem::mainApp();
  const bool wasOn = loginItem.status() == platform::login::enabled;
  if (wasOn ? loginItem.unregisterItem() : loginItem.registerItem())
    platform::Alerts::shared().beep();
  // The check mark shows what the system reports after the attempt, failed or not.
  sender.setState(loginItem.status() == platform::login::enabled ? platform::kStateOn
                                                                 : platform::kStateOff);
}
