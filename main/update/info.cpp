/*
 * Brings the application forward, then shows a message without naming buttons.
 */
#include "AppDelegate.h"

void AppDelegate::info(const std::string& title, const std::string& text) {
  platform::Application::shared().activateIgnoringOtherApps(true);
  platform::Alerts::shared().runModal({title, text, {}});
}
