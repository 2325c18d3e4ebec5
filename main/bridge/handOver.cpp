/*
 * Checks that an application can take keystrokes and passes it the focus beforehand.
 */
#include "bridge/handOver.h"

namespace bridge {

bool isLive(const std::shared_ptr<platform::RunningApplication>& app) {
  return app && !app->isTerminated();
}

void handOver(platform::Panel* palette, platform::RunningApplication& app) {
  // A null palette is allowed: callers pass panel.get().
  if (palette && palette->isKeyWindow()) palette->resignKeyWindow();
  app.activate(0);
}

}  // namespace bridge
