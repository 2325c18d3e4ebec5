#include "AppDelegate.h"

namespace {

constexpr double kFirstCheck = 8;
constexpr double kCheckInterval = 21600;

}  // namespace

// One check shortly after start, then every six hours; neither keeps the application alive.
void AppDelegate::startUpdateChecks() {
  auto check = [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->checkForUpdates(false);
  };
  auto& queue = platform::MainQueue::main();
  queue.after(kFirstCheck, check);
  registrations_.push_back(queue.every(kCheckInterval, check));
}
