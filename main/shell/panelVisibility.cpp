// Showing and hiding the palette; none of it activates the application. Without a panel
// (startup stopped for relocation) there is nothing to show.
#include "AppDelegate.h"

void AppDelegate::togglePanel() {
  if (!panel) return;
  if (panel->isVisible())
    panel->orderOut();
  else
    panel->orderFrontRegardless();
}

void AppDelegate::showPanel() {
  if (panel) panel->orderFrontRegardless();
}

// A second launch always shows the palette, never hides it.
bool AppDelegate::applicationShouldHandleReopen(bool) {
  showPanel();
  return true;
}
