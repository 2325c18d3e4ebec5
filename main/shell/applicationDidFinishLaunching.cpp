#include <algorithm>

#include "AppDelegate.h"

namespace {

constexpr double kSwitchDelay = 1.5;

// "--wrap" anywhere, and the argument after the first "--type", used unchanged.
void scheduleSwitches(const std::weak_ptr<AppDelegate>& weak) {
  const std::vector<std::string> arguments = platform::ProcessInfo::processInfo().arguments();
  auto& queue = platform::MainQueue::main();
  if (std::find(arguments.begin(), arguments.end(), "--wrap") != arguments.end())
    queue.after(kSwitchDelay, [weak] {
      if (auto self = weak.lock()) self->wrap("[", "]");
    });
  auto type = std::find(arguments.begin(), arguments.end(), "--type");
  if (type != arguments.end() && std::next(type) != arguments.end())
    queue.after(kSwitchDelay, [weak, text = *std::next(type)] {
      if (auto self = weak.lock()) self->insert(text, 0);
    });
}

}  // namespace

void AppDelegate::applicationDidFinishLaunching() {
  // A relocating instance builds nothing: it only waits for its own termination.
  if (offerMoveToApplications()) return;
  platform::KeyboardEvents::shared().setUntypedHandler([weak = weak_from_this()](auto rest) {
    if (auto self = weak.lock()) self->copyUntypedRest(rest);
  });
  startTargetTracking();
  buildEditMenu();
  buildPanel();
  buildStatusItem();
  registerHotKey();
  showPanel();
  startUpdateChecks();
  // Asks the user for the permission when it is missing; insertions check it themselves.
  platform::Accessibility::shared().isProcessTrustedWithPrompt();
  scheduleSwitches(weak_from_this());
}
