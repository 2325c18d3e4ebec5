/*
 * Leads the user to the settings for the accessibility permission, after a note if the platform
 * supplies one. Without a note the settings open at once.
 */
#include "AppDelegate.h"

namespace {

constexpr const char* kCloseButton = "OK";
constexpr const char* kOpenSettingsButton = "Einstellungen öffnen";

// Opening is not checked: the user sees the settings or nothing, and no error either way.
void open(const platform::PermissionSettings& settings) {
  // A link takes precedence over a program.
  if (!settings.link.empty())
    platform::Workspace::shared().openURL(settings.link);
  else if (!settings.program.executable.empty())
    platform::Processes::shared().makeTask(settings.program)->launch();
}

}  // namespace

void AppDelegate::openAccessibility() {
  const auto settings = platform::Accessibility::shared().permissionSettings();
  if (settings.note) {
    platform::Alert note = *settings.note;
    const bool openable = !settings.link.empty() || !settings.program.executable.empty();
    // The settings button comes second, matching the answer checked below. With nothing to open,
    // the note keeps its own buttons.
    if (openable) note.buttons = {kCloseButton, kOpenSettingsButton};
    if (platform::Alerts::shared().runModal(note) != platform::kAlertSecondButtonReturn) return;
  }
  open(settings);
}
