#include <algorithm>

#include "AppDelegate.h"

namespace {

constexpr double kSwitchDelay = 1.5;

}  // namespace

// "--wrap" anywhere, and the argument after the first "--type", used as it can be typed.
void AppDelegate::scheduleSwitches(const std::vector<std::string>& arguments) {
  const std::weak_ptr<AppDelegate> weak = weak_from_this();
  auto& queue = platform::MainQueue::main();
  if (std::find(arguments.begin(), arguments.end(), "--wrap") != arguments.end())
    queue.after(kSwitchDelay, [weak] {
      if (auto self = weak.lock()) self->wrap("[", "]");
    });
  auto type = std::find(arguments.begin(), arguments.end(), "--type");
  if (type == arguments.end() || std::next(type) == arguments.end()) return;
  auto text = AppDelegate::typableText(*std::next(type));
  if (!text.empty())
    queue.after(kSwitchDelay, [weak, text = std::move(text)] {
      if (auto self = weak.lock()) self->insert(text, 0);
    });
}

// A later launch's switches run here as they would have run there; the palette shows as for
// any later launch.
void AppDelegate::applicationDidReceiveArguments(const std::vector<std::string>& arguments) {
  showPanel();
  scheduleSwitches(arguments);
}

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
  scheduleSwitches(platform::ProcessInfo::processInfo().arguments());
}
