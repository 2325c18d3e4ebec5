#include "AppDelegate.h"

// The status item is back to normal before the alert appears; the image opens after it.
void AppDelegate::updateFailed(const std::string& message,
                               const std::optional<std::filesystem::path>& dmg) {
  updating = false;
  if (auto* button = statusItem ? statusItem->button() : nullptr) button->setTitle(kStatusTitle);
  auto& application = platform::Application::shared();
  application.activateIgnoringOtherApps(true);
  platform::Alerts::shared().runModal({"Update nicht installiert", message, {}});
  // An image that does not open leaves nothing more to say.
  if (dmg) platform::Workspace::shared().openFile(dmg->string());
}
